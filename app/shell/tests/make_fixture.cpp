// Writes stored documents for the shell's tests: make_fixture <path.tvt|path.tvm> ...
// A ".tvt" receives a thin-walled IPE 200 (centre-line dimensions), a ".tvm" a massive IPE 200
// (one whose name holds "rect" a rectangle 100 wide and 200 high under M_y = 1e6 N mm, and
// one whose name holds "inlay" besides holds an inner rectangle 40 wide and 80 high in its
// middle of "Stiff", a material of twice the base modulus);
// a ".tvm" whose name holds "forces1e308", "unrenumbered" or "divisions65536" one whose
// calculation is refused (see WriteHostileMassive); a ".tvt" whose name holds "unsolvable" a
// grid of 50 x 50 cells, whose shear-flow system needs more work than the thin-walled solver
// takes (its calculation fails); a ".tvt" whose name holds "channel" a channel of web
// (0, -100) - (0, 100), 6 thick, and flanges 80 long to +y', 8 thick, under V_z = 10 kN (one
// whose name holds "bent" under M_y = 10 kN m instead); a ".tvt" whose name holds "voidwall"
// two boxes 100 x 100 side by
// side, walls 2 thick, whose shared wall (100, 0) - (100, 100) is of "VOID".
#include <cstdio>
#include <string>
#include <vector>

#include "doc/mtvldoc.h"
#include "doc/thtvldoc.h"
#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/snode.h"
#include "thinwall/calc/shapes.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"

namespace {

CMaterial* FirstMaterial(CCrSectComp* comp) { return static_cast<CMaterial*>(comp->GetMaterialList()->GetHead()); }

CTvlMSect* Polygon(std::initializer_list<std::pair<double, double>> points, CMaterial* m) {
  CObList nodes;
  for (auto [y, z] : points) nodes.AddTail(new CSNode(y, z, 0.0));
  return new CTvlMSect(&nodes, m);
}

// "forces1e308": a rectangle 100 x 200 under M_y = 1e308 N mm; "unrenumbered": a square of 100
// with a hole of 40, 100 edge divisions and no node renumbering (an equation system beyond the
// solver's bounds); "divisions65536": an L of 80 x 60, 10 thick, asking for 65,536 edge divisions
// (a mesh of billions of nodes, far beyond the node limit).
bool WriteHostileMassive(CMTvlDoc& doc, const std::string& path) {
  CTvlMassive* comp = doc.GetMassive();
  CObList* materials = comp->GetMaterialList();
  CMaterial* steel = static_cast<CMaterial*>(materials->GetHead());
  if (path.find("forces1e308") != std::string::npos) {
    comp->AddTail(CTvlMSect::CreateRect(100, 200, steel));
    comp->SetForce(1, 1e308);
  } else if (path.find("divisions65536") != std::string::npos) {
    comp->AddTail(Polygon({{0, 0}, {80, 0}, {80, 10}, {10, 10}, {10, 60}, {0, 60}}, steel));
    comp->m_bAutoMeshSize = true;
    comp->m_nEdgeDivisions = 65536;
  } else {
    CTvlMSect* outer = Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, steel);
    outer->InsertSubSect(
        Polygon({{30, 30}, {70, 30}, {70, 70}, {30, 70}}, static_cast<CMaterial*>(materials->GetTail())));
    comp->AddTail(outer);
    comp->m_bAutoMeshSize = true;
    comp->m_nEdgeDivisions = 100;
    comp->m_nRenumbering = 0;
  }
  return doc.OnSaveDocument(path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  int failures = 0;
  for (int i = 1; i < argc; ++i) {
    std::string path = argv[i];
    bool massive = path.size() > 4 && path.compare(path.size() - 4, 4, ".tvm") == 0;
    bool ok = false;
    if (massive) {
      CMTvlDoc doc;
      doc.OnNewDocument();
      CTvlMassive* comp = doc.GetMassive();
      if (path.find("forces1e308") != std::string::npos || path.find("unrenumbered") != std::string::npos ||
          path.find("divisions65536") != std::string::npos) {
        ok = WriteHostileMassive(doc, path);
      } else {
        const bool rect = path.find("rect") != std::string::npos;
        CTvlMSect* s = rect ? CTvlMSect::CreateRect(100, 200, FirstMaterial(comp))
                            : CTvlMSect::CreateIPE(200, 100, 5.6, 8.5, 12, FirstMaterial(comp), 4);
        if (rect) comp->SetForce(1, 1.0e6);
        if (s && rect && path.find("inlay") != std::string::npos) {
          auto* stiff = new CMaterial("Stiff", 7.85e-06, 420000.0, 0.0, 0.3, 1.2e-05);
          comp->AddMaterial(stiff);
          s->InsertSubSect(Polygon({{-20, -40}, {20, -40}, {20, 40}, {-20, 40}}, stiff));
        }
        if (s) comp->AddTail(s);
        ok = s && doc.OnSaveDocument(path.c_str());
      }
    } else if (path.find("channel") != std::string::npos) {
      CThTvlDoc doc;
      doc.OnNewDocument();
      CTvlThinWalled* comp = doc.GetThinWalled();
      auto* section = new CTvlThSect(comp);
      comp->AddTail(section);
      CSNode* n[4] = {new CSNode(80.0, 100.0, 0.0, nullptr, 0), new CSNode(0.0, 100.0, 0.0, nullptr, 0),
                      new CSNode(0.0, -100.0, 0.0, nullptr, 0), new CSNode(80.0, -100.0, 0.0, nullptr, 0)};
      const double t[3] = {8.0, 6.0, 8.0};
      for (int k = 0; k < 3; ++k) section->ConnectNodes(n[k], n[k + 1], FirstMaterial(comp), t[k]);
      if (path.find("bent") != std::string::npos)
        comp->SetForce(1, 1.0e7);
      else
        comp->SetForce(4, 10000.0);
      ok = doc.OnSaveDocument(path.c_str());
    } else if (path.find("voidwall") != std::string::npos) {
      CThTvlDoc doc;
      doc.OnNewDocument();
      CTvlThinWalled* comp = doc.GetThinWalled();
      auto* section = new CTvlThSect(comp);
      comp->AddTail(section);
      auto node = [](double y, double z) { return new CSNode(y, z, 0.0, nullptr, 0); };
      CSNode* n[6] = {node(0, 0), node(100, 0), node(200, 0), node(200, 100), node(100, 100), node(0, 100)};
      for (int k = 0; k < 6; ++k) section->ConnectNodes(n[k], n[(k + 1) % 6], FirstMaterial(comp), 2.0);
      CMaterial* hole = nullptr;
      for (POSITION pos = comp->GetMaterialList()->GetHeadPosition(); pos;) {
        auto* m = static_cast<CMaterial*>(comp->GetMaterialList()->GetNext(pos));
        if (m->GetName() == "VOID") hole = m;
      }
      section->ConnectNodes(n[1], n[4], hole, 2.0);
      ok = hole && doc.OnSaveDocument(path.c_str());
    } else if (path.find("unsolvable") != std::string::npos) {
      CThTvlDoc doc;
      doc.OnNewDocument();
      CTvlThinWalled* comp = doc.GetThinWalled();
      auto* section = new CTvlThSect(comp);
      comp->AddTail(section);
      constexpr int kCells = 50;
      std::vector<std::vector<CSNode*>> n(kCells + 1, std::vector<CSNode*>(kCells + 1));
      for (int r = 0; r <= kCells; ++r)
        for (int c = 0; c <= kCells; ++c) n[r][c] = new CSNode(50.0 * c, 50.0 * r, 0.0, nullptr, 0);
      for (int r = 0; r <= kCells; ++r)
        for (int c = 0; c <= kCells; ++c) {
          if (c < kCells) section->ConnectNodes(n[r][c], n[r][c + 1], FirstMaterial(comp), 3.0);
          if (r < kCells) section->ConnectNodes(n[r][c], n[r + 1][c], FirstMaterial(comp), 3.0);
        }
      ok = doc.OnSaveDocument(path.c_str());
    } else {
      CThTvlDoc doc;
      doc.OnNewDocument();
      CTvlThinWalled* comp = doc.GetThinWalled();
      ok = tvlthin::CreateIPE(200, 100, 5.6, 8.5, FirstMaterial(comp), comp) && doc.OnSaveDocument(path.c_str());
    }
    if (!ok) {
      std::fprintf(stderr, "could not write %s\n", path.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
