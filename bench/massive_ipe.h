// A rolled IPE 200 with root fillets as a massive compound, for the massive benchmarks: the
// statics reset, a default steel, and an edge division chosen (before timing) for at least
// `factor` times the default mesh's elements (factor 1: the default controls).
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>

#include "elastlib/material.h"
#include "femcells/statics.h"
#include "massive/statics.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "profilelib/statics.h"
#include "trigen/easymesh.h"
#include "trigen/statics.h"

struct BenchIpe {
  std::unique_ptr<CTvlMassive> comp;
  std::unique_ptr<CMaterial> steel;
  CStringArray messages, errors;
  bool meshed = false;  // the last meshing succeeded

  explicit BenchIpe(int factor) {
    NetgeomResetStatics();
    ProfilelibResetStatics();
    FemcellsResetStatics();
    MassiveResetStatics();
    CCrSectComp::m_lWriteLogFile = 0;  // no solver log file
    // The finer meshes pass the default node limit of the settings.
    CEasyMesh::m_nMaxNodes = kTrigenMostMaxNodes;
    steel = std::make_unique<CMaterial>("Default", 7.85e-06, 210000.0, 0.0, 0.3, 1.2e-05);
    steel->AddFlagBit(kBaseMaterialFlag);
    comp = std::make_unique<CTvlMassive>();
    comp->AddMaterial(steel.get());
    comp->AddTail(CTvlMSect::CreateIPE(200.0, 100.0, 5.6, 8.5, 12.0, steel.get(), 8));
    if (factor > 1 && Mesh()) {
      const double target = (double)factor * comp->m_nElems;
      double division = comp->CalcNumEdgeDiv(0.0, 0.0) * std::sqrt((double)factor);
      // The element count grows about as the division to the power 1.75 here.
      for (int step = 0; step < 8; ++step) {
        comp->m_nEdgeDivisions = (int)std::ceil(division);
        if (!Mesh() || comp->m_nElems >= target) break;
        division = std::max(division + 1.0, division * std::pow(target / comp->m_nElems, 1.0 / 1.75));
      }
    }
  }
  ~BenchIpe() { comp.reset(); }
  bool Mesh() {
    messages.RemoveAll();
    errors.RemoveAll();
    return meshed = comp->PreCalc(&messages, &errors, 0);
  }
  bool Solve() {
    messages.RemoveAll();
    errors.RemoveAll();
    return comp->Calculate(&messages, &errors);
  }
};
