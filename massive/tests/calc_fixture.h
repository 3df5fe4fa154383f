#pragma once
// A massive compound with its two materials, meshed and calculated the way the program does
// it, for the meshing and calculation tests.
#include <cmath>
#include <memory>
#include <numbers>
#include <unordered_map>
#include <utility>
#include <vector>

#include "massive/calc/prompt.h"
#include "test_support.h"
#include "trigen/statics.h"

// A scripted user interface: answers every Yes/No question with its answer, takes every other
// box as a note, and keeps every text.
class ScriptedPrompt : public CUserInterface {
 public:
  bool answer = true;
  std::vector<CString> questions, notes;
  virtual bool AskYesNo(const CString& text) {
    questions.push_back(text);
    return answer;
  }
  virtual void Notify(const CString& text) { notes.push_back(text); }
  int MessageBox(const CString& text, UINT nType) override {
    if ((nType & MB_TYPEMASK) == MB_YESNO) return AskYesNo(text) ? IDYES : IDNO;
    Notify(text);
    return IDOK;
  }
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  void Beep(DWORD, DWORD) override {}
};

class CalcTest : public MassTest {
 public:
  void SetUp() override {
    MassTest::SetUp();
    TrigenResetStatics();
    CCrSectComp::m_lWriteLogFile = 0;  // no solver log file beside the tests
    before = AfxSetUserInterface(&prompt);
    comp = std::make_unique<CTvlMassive>();
    steel = NewDefaultMaterial();
    hole = NewVoidMaterial();
    comp->AddMaterial(steel);
    comp->AddMaterial(hole);
  }
  void TearDown() override {
    comp.reset();
    for (CMaterial* m : extra) delete m;
    delete steel;
    delete hole;
    AfxSetUserInterface(before);
    TrigenResetStatics();
    MassTest::TearDown();
  }
  CMaterial* NewMaterial(const char* name, double e, double nu, double rho = 0.0, double g = 0.0) {
    CMaterial* m = new CMaterial(name, rho, e, g, nu, 1.2e-05);
    extra.push_back(m);
    comp->AddMaterial(m);
    return m;
  }
  // A polygon section on the points (anticlockwise).
  static CTvlMSect* Polygon(const std::vector<std::pair<double, double>>& pts, CMaterial* m) {
    CObList nodes;
    for (auto [y, z] : pts) nodes.AddTail(new CSNode(y, z, 0.0));
    return new CTvlMSect(&nodes, m);
  }
  // A regular n-gon of radius r about the origin.
  static CTvlMSect* RegularPolygon(int n, double r, CMaterial* m, double y0 = 0.0, double z0 = 0.0) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < n; ++i) {
      const double t = 2 * std::numbers::pi * i / n;
      pts.push_back({y0 + r * std::cos(t), z0 + r * std::sin(t)});
    }
    return Polygon(pts, m);
  }
  bool Mesh() {
    messages.RemoveAll();
    errors.RemoveAll();
    return comp->PreCalc(&messages, &errors, 0);
  }
  bool Run() { return Mesh() && comp->Calculate(&messages, &errors); }
  CString Errors() const {
    CString all;
    for (int i = 0; i < errors.GetSize(); ++i) all += errors[i];
    return all;
  }
  // Twice-check free: every element of every section.
  template <class F>
  void ForEachElement(F&& f) const {
    CObList all;
    comp->CollectSections(all);
    for (POSITION pos = all.GetHeadPosition(); pos;) {
      auto* s = static_cast<CTvlMSect*>(all.GetNext(pos));
      CMeshOrganizer* org = s->GetMeshOrg();
      if (!org) continue;
      for (POSITION ep = org->GetHeadPosition(); ep;) f(s, static_cast<CTVLElement*>(org->GetNext(ep)));
    }
  }
  double G(const CMaterial* m) const { return m->GetModOfElast() / (2 * (1 + m->GetNu())); }

  ScriptedPrompt prompt;
  CUserInterface* before = nullptr;
  std::unique_ptr<CTvlMassive> comp;
  CMaterial* steel = nullptr;
  CMaterial* hole = nullptr;
  std::vector<CMaterial*> extra;
  CStringArray messages, errors;
};

// Torsion constant of an a x b rectangle (a >= b) by its series (Timoshenko and Goodier).
inline double RectangleTorsion(double a, double b) {
  if (a < b) std::swap(a, b);
  double sum = 0.0;
  for (int n = 1; n < 200; n += 2) sum += std::tanh(n * std::numbers::pi * a / (2 * b)) / std::pow(n, 5);
  return a * b * b * b / 3.0 * (1.0 - 192.0 / std::pow(std::numbers::pi, 5) * (b / a) * sum);
}
