// Drawing slots of CCrSectComp. The model and picking passes hand over to the sections'
// drawing (netgeom's OpenGL code), the names are drawn here; the result and beam drawings
// belong to the derived compounds and draw nothing at this level.
#include <unordered_set>

#include "mfc/format.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"
#include "sceneview/gllabel.h"

// Each pass walks the compound's section list from the head and leaves the drawing to the section.
// The walk names CCrSectComp::GetNext explicitly, so an override in a derived compound does not
// take part. Only the name drawing keeps state, two sets that last for one call.
void CCrSectComp::PickDrawAddressGL(int mode) {
  for (POSITION pos = GetHeadPosition(); pos;) CCrSectComp::GetNext(pos)->PickDrawAddressGL(mode);
}

void CCrSectComp::DrawNameGL(bool bSections, bool bNodes, bool bEdges) {
  std::unordered_set<const CSNode*> nodesDone;
  std::unordered_set<const CEdge*> edgesDone;
  for (POSITION pos = GetHeadPosition(); pos;) {
    CSection* section = CCrSectComp::GetNext(pos);
    // Skipping empty sections also keeps the node count, the divisor of the mean below, above
    // zero.
    if (!section || section->IsEmpty()) continue;
    if (bSections) {
      // The name at the mean of the section's nodes.
      double x = 0.0, y = 0.0, z = 0.0;
      for (POSITION n = section->GetHeadPosition(); n;) {
        const auto* node = static_cast<const CSNode*>(section->GetNext(n));
        x += node->x, y += node->y, z += node->z;
      }
      // The mean is over nodes, not over area, so closely spaced nodes pull the label towards
      // them: x values 0, 4, 4, 4, 0 give 12 / 5 = 2.4, not 2.
      const double count = section->GetNodeCount();
      const CString name = section->GetName();
      GLDrawLabel(x / count, y / count, z / count, (const char*)name, name.GetLength());
    }
    if (bNodes)
      for (POSITION n = section->GetHeadPosition(); n;) {
        const auto* node = static_cast<const CSNode*>(section->GetNext(n));
        // A node shared by several sections is labelled at its first visit only; insert reports
        // false for a pointer already in the set.
        if (!nodesDone.insert(node).second) continue;
        const CString text = TvlFormat("%u", (unsigned)node->GetID());
        GLDrawLabel(node->x, node->y, node->z, (const char*)text, text.GetLength());
      }
    if (bEdges)
      section->ForEachEdge([&](CEdge* edge) {
        // Edges count as the same by pointer, so two separate edges on one place both get their
        // names.
        if (edgesDone.insert(edge).second) edge->DrawEdgeNameGL();
      });
  }
}

void CCrSectComp::PickDrawResGL(int, int, bool, const CResultScales&) {}

void CCrSectComp::PickDrawGL(bool bFlag, int mode, bool) {
  for (POSITION pos = GetHeadPosition(); pos;) CCrSectComp::GetNext(pos)->PickDrawGL(bFlag, mode);
}

void CCrSectComp::DrawModelGL(bool bSolid, float fPointSize, bool bThird) {
  for (POSITION pos = GetHeadPosition(); pos;) CCrSectComp::GetNext(pos)->DrawModelGL(bSolid, fPointSize, bThird);
}

void CCrSectComp::DrawBeamGL(COGLDrawCommand&, CVector&, CVector&, CMatrix&, CMatrix&, bool, bool, bool) {}

void CCrSectComp::ColorPlotBeamGL(COGLDrawCommand&, CVector&, CVector&, CMatrix&, CMatrix&, bool, bool, bool, double*,
                                  double*) {}

void CCrSectComp::DrawResGL(int, unsigned, const CResultScales&) {}

void CCrSectComp::DrawPAxisGL() {
  // Without a principal axis nothing is drawn.
  if (m_pAxis) m_pAxis->DrawGL();
}
