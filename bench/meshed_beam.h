#pragma once
// A massive IPE 200 meshed to about 50,000 elements and calculated under M_y = 1e6 N mm, the
// active component Sigma_x due to M_y: the model of the result-view benchmarks. The node limit
// is set to the most the options take (the mesh has about 25,000 corner nodes); a beam that
// does not calculate keeps the cause in `why`.
#include <cmath>
#include <memory>
#include <string>

#include "doc/mtvldoc.h"
#include "elastlib/material.h"
#include "femcells/statics.h"
#include "massive/statics.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "profilelib/statics.h"
#include "trigen/easymesh.h"
#include "trigen/statics.h"

struct MeshedBeam {
  static constexpr int kWantedElements = 50000;
  std::unique_ptr<CMTvlDoc> doc;
  bool ok = false;
  std::string why;
  MeshedBeam() {
    NetgeomResetStatics();
    ProfilelibResetStatics();
    FemcellsResetStatics();
    MassiveResetStatics();
    CCrSectComp::m_lWriteLogFile = 0;
    CEasyMesh::m_nMaxNodes = kTrigenMostMaxNodes;
    doc = std::make_unique<CMTvlDoc>();
    doc->OnNewDocument();
    CTvlMassive* comp = doc->GetMassive();
    auto* steel = static_cast<CMaterial*>(comp->GetMaterialList()->GetHead());
    comp->AddTail(CTvlMSect::CreateIPE(200.0, 100.0, 5.6, 8.5, 12.0, steel, 8));
    CStringArray messages, errors;
    // The element count grows with the square of the edge division.
    int division = 120;
    for (int step = 0; step < 3; ++step) {
      comp->m_nEdgeDivisions = division;
      messages.RemoveAll();
      errors.RemoveAll();
      if (!comp->PreCalc(&messages, &errors, 0)) {
        Fail("the massive IPE was not meshed", errors);
        return;
      }
      if (std::abs(comp->m_nElems - kWantedElements) < kWantedElements / 20) break;
      division = (int)std::lround(division * std::sqrt((double)kWantedElements / std::max(1, comp->m_nElems)));
    }
    ok = comp->Calculate(&messages, &errors);
    if (!ok) {
      Fail("the massive IPE did not calculate", errors);
      return;
    }
    comp->SetForce(1, 1.0e6);
    doc->SetStressKind(1);  // Sigma_x due to M_y
    doc->m_nCalcState = 1;
  }
  // The cause and the calculation's first error line.
  void Fail(const char* what, const CStringArray& errors) {
    why = what;
    if (errors.GetSize() > 0) why += std::string(": ") + errors[0].GetString();
    while (!why.empty() && (why.back() == '\n' || why.back() == '\r')) why.pop_back();
  }
  CTvlMassive* Comp() const { return doc->GetMassive(); }
  int Kind() const { return doc->GetStressKind(); }
};
