#pragma once
// Small thin-walled models drawn in the tests: a compound with the document's two materials,
// nodes by coordinates and segments between them.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "tarvel/test_support.h"
#include "test_support.h"

struct CalcModel {
  std::unique_ptr<CMaterial> steel{NewDefaultMaterial()};
  std::unique_ptr<CMaterial> voidMat{NewVoidMaterial()};
  // Declared after the materials: the compound (and its segments) go first.
  std::unique_ptr<CTvlThinWalled> comp{new CTvlThinWalled};
  CStringArray messages, errors;
  std::string console;  // what the last calculation wrote to the standard error stream

  CalcModel() {
    comp->AddMaterial(steel.get());
    comp->AddMaterial(voidMat.get());
  }
  ~CalcModel() { comp.reset(); }
  CTvlThSect* Section() {
    if (comp->GetCount() == 0) comp->AddTail(new CTvlThSect(comp.get()));
    return static_cast<CTvlThSect*>(comp->CObList::GetHead());
  }
  // A free node; ConnectNodes takes it into the section.
  static CSNode* Node(double x, double y) { return new CSNode(x, y, 0.0, nullptr, 0); }
  // The corners of two boxes side by side, 0 ... x1 and x1 ... x2 wide and h high: a, b, c
  // along the bottom, d, e, f back along the top (b - e is the shared wall).
  static std::array<CSNode*, 6> TwoBoxNodes(double x1, double x2, double h) {
    return {Node(0, 0), Node(x1, 0), Node(x2, 0), Node(x2, h), Node(x1, h), Node(0, h)};
  }
  CThWSeg* Seg(CSNode* a, CSNode* b, double t, CMaterial* m = nullptr) {
    return static_cast<CThWSeg*>(Section()->ConnectNodes(a, b, m ? m : steel.get(), t));
  }
  // A closed polygon through the points, every wall of thickness t; returns the nodes.
  std::vector<CSNode*> Polygon(const std::vector<std::pair<double, double>>& pts, double t) {
    std::vector<CSNode*> nodes;
    for (auto& p : pts) nodes.push_back(Node(p.first, p.second));
    for (size_t i = 0; i < nodes.size(); ++i) Seg(nodes[i], nodes[(i + 1) % nodes.size()], t);
    return nodes;
  }
  std::vector<CThWSeg*> Segments() {
    std::vector<CThWSeg*> v;
    Section()->ForEachSegment([&](CThWSeg* s) { v.push_back(s); });
    return v;
  }
  std::vector<CString> Lines(const CStringArray& a) const {
    std::vector<CString> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) v.push_back(a[i]);
    return v;
  }
};
