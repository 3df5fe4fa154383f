// The modelling view base: state machines, snapping, picking and the editing commands.
#include "views/tarvelview.h"

#include "appshell/dlgfillet.h"
#include "clipboard_ops.h"
#include "crossing.h"
#include "dimconv/slots.h"
#include "dimconv/units.h"
#include "mfc/format.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthsect.h"
#include "views/editguards.h"
#include "views/tools/editsteps.h"
#include "views/tools/fillet.h"
#include "views/tools/geometry.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "elastlib/material.h"
#include "mfc/ui.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"

// Turns mouse, key and menu input into selection, drawing and edits on the document's compound of
// sections. One slot, m_pTool, decides what a click means: empty is pointer selection, and a
// filled slot is a drawing tool, a move or paste, or a placeholder that switches the pointer off.
// SnapLeftButtonDown and OnEnterCoord feed LeftButtonDown, which passes the point to PointerClick
// or to the tool. Handlers that touch the model call CheckCompound first, so that pointers into a
// replaced compound are dropped before use. Edits run inside an undo scope that is committed on
// success, and they finish by telling the host what to redraw.
UINT CTarvelView::m_uiLastGeomTool = kToolNone;
// Static, like the last tool and the fillet options, so a choice made in one view holds for the
// others too.
UINT CTarvelView::m_uiSelectFilter = kSelAll;
// Wall fillets and area fillets each remember their own option; FilletOption picks which of the
// two is meant.
int CTarvelView::m_nMassiveFilletOption = 1;
int CTarvelView::m_nThinFilletOption = APSDlgFillet::kOptionActiveWidth;

namespace {
// Distance of (y, z) from the segment a-b in the section plane.
double SegmentDistance(const CSNode* a, const CSNode* b, double y, double z) {
  // A node stores its section-plane position in x and y, which correspond to the y and z arguments
  // here.
  const double dx = b->x - a->x, dy = b->y - a->y;
  const double len2 = dx * dx + dy * dy;
  // t is the foot of the perpendicular as a fraction of a-b, and the clamp keeps it on the
  // segment. With a = (0, 0), b = (10, 0) and the point (12, 0), t is 1.2, clamped to 1, and the
  // distance is 2. An edge of zero length takes t = 0, so the distance is measured to a instead of
  // dividing by zero.
  double t = len2 > 0.0 ? ((y - a->x) * dx + (z - a->y) * dy) / len2 : 0.0;
  t = std::fmax(0.0, std::fmin(1.0, t));
  return std::hypot(a->x + t * dx - y, a->y + t * dy - z);
}
}  // namespace

// An identifier that is not a drawing command gives kToolNone, which OnToolCommand ignores.
UINT ToolOfCommand(UINT nID) {
  switch (nID) {
    case ID_TOOL_CIRCLE:
      return kToolCircle;
    case ID_TOOL_RECTANGLE:
      return kToolRectangle;
    case ID_TOOL_QUAD:
      return kToolQuad;
    case ID_TOOL_TRIANGLE:
      return kToolTriangle;
    case ID_TOOL_NEWNODE:
      return kToolNewNode;
    case ID_TOOL_POLYLINE:
      return kToolPolyline;
    case ID_TOOL_FILLET:
      return kToolFillet;
    case ID_TOOL_TAPER:
      return kToolTaper;
    default:
      return kToolNone;
  }
}

// A null host is replaced by the built-in default, so m_pHost can be used without a check. The
// handler starts out null, which is why the methods below test it before use.
CTarvelView::CTarvelView(CTarvelDoc* pDoc, IModelViewHost* pHost)
    : m_pDoc(pDoc), m_pHost(pHost ? pHost : &m_defaultHost), m_pHandler(nullptr) {
  // Recorded at once so that the first CheckCompound does not mistake the existing compound for a
  // new one.
  m_pKnownComp = GetComp();
}

// The view owns its selection handler.
CTarvelView::~CTarvelView() { delete m_pHandler; }

void CTarvelView::Refuse(const CString& why) {
  WriteToLog(why + "\r\n");
  m_pHost->StatusMessage(why);
}

CCrSectComp* CTarvelView::GetComp() const { return m_pDoc ? m_pDoc->GetCrSectComp() : nullptr; }

// Compares pointers and does not look into the old compound, which may already be gone. Call it
// before using the selection or the tool's points, since both can refer to objects of the former
// compound.
void CTarvelView::CheckCompound() {
  if (GetComp() != m_pKnownComp) {
    ForgetModel();
    m_pKnownComp = GetComp();
  }
}

// Calls the tool's Forget where ResetTmpNodes calls Cancel: Cancel takes points back from the
// model, and here that model has been exchanged.
void CTarvelView::ForgetModel() {
  if (m_pTool) m_pTool->Forget();
  if (m_pHandler) m_pHandler->RemoveSelected(nullptr);
}

// ---- snapping ----

void CTarvelView::SnapOrtho(double y0, double z0, bool bRectangle, double& y, double& z) {
  OrthoSnap(y0, z0, bRectangle, y, z);
}

// The value comes in model units and is multiplied into the display unit of the current unit
// system. Pane 1 is labelled Y' and any other pane Z'.
CString CTarvelView::CoordText(int nPane, double value) {
  // Any setting other than 1 falls back to row 0, which keeps the table index in range.
  const int system = iStandard == 1 ? 1 : 0;
  const int unit = iConv[system][0][kConvUnit];
  const int decimals = iConv[system][0][kConvDecimals];
  const bool eFormat = iConv[system][0][kConvFormat] == kFormatE;
  const char* name = nPane == 1 ? "Y'" : "Z'";
  const double shown = value * MetricToX(system, 3, unit);
  // The space flag in the format reserves the sign column, so the digits do not shift when a value
  // turns negative. The star takes the number of decimals from the argument list.
  CString text =
      eFormat ? TvlFormat("%s: % .*e ", name, decimals, shown) : TvlFormat("%s: % .*f ", name, decimals, shown);
  text += UnitString(system, 3, unit);
  return text;
}

// Finds the point that Shift snapping measures from. The first source that has one wins: the
// drawing tool, the move or paste, the clipboard's reference node, and finally the stored last
// position.
void CTarvelView::GetLastCoord(double& y, double& z) const {
  if (const CViewTool* tool = GetActiveTool(); tool && tool->LastCoord(y, z)) return;
  if (const CViewTool* tool = GetEditTool(); tool && tool->LastCoord(y, z)) return;
  if (const CSNode* n = GetClipReference()) {
    y = n->x;
    z = n->y;
    return;
  }
  y = m_dLastY;
  z = m_dLastZ;
}

// The host handles the cursor before the Shift snap, and MouseMove keeps the same order, so the
// point previewed while hovering is the one the click delivers.
bool CTarvelView::SnapLeftButtonDown(UINT nFlags, double y, double z) {
  // Shift constrains the point only while a tool, a move or a paste is running. In plain pointer
  // mode there is no previous point to align with.
  const bool snap =
      (nFlags & kMkShift) && (GeomTool() != kToolNone || EditMode() == kEditMove || EditMode() == kEditPaste);
  m_pHost->TruncateCursor(y, z);
  if (snap) {
    double y0 = 0.0, z0 = 0.0;
    GetLastCoord(y0, z0);
    SnapOrtho(y0, z0, GeomTool() == kToolRectangle, y, z);
  }
  m_dCursorY = y;
  m_dCursorZ = z;
  const bool redraw = LeftButtonDown(nFlags, y, z);
  if (redraw) m_pHost->Invalidate(true);
  return redraw;
}

// Returns whether the view needs redrawing. The old cursor position must be compared before it is
// overwritten.
bool CTarvelView::MouseMove(UINT nFlags, double y, double z) {
  m_pHost->TruncateCursor(y, z);
  if ((nFlags & kMkShift) && (GeomTool() != kToolNone || EditMode() == kEditMove || EditMode() == kEditPaste)) {
    double y0 = 0.0, z0 = 0.0;
    GetLastCoord(y0, z0);
    SnapOrtho(y0, z0, GeomTool() == kToolRectangle, y, z);
    m_pHost->StatusBarCoordText(CoordText(1, y), 1);
    m_pHost->StatusBarCoordText(CoordText(2, z), 2);
  }
  bool moved = y != m_dCursorY || z != m_dCursorZ;
  m_dCursorY = y;
  m_dCursorZ = z;
  // Hover stands on the left of the || so that it runs even when the cursor is already known to
  // have moved; swapping the operands would skip the tool's update.
  if (CViewTool* tool = ActiveTool()) moved = tool->Hover(y, z) || moved;
  // Pointer mode reports true for every mouse move, even one that leaves the cursor values
  // unchanged.
  return moved || IsPointerMode();
}

// Widens the model's box by a tenth on each side. The upper limits grow first and the lower ones
// use the widened span: 0 to 100 becomes -11 to 110, since 110 is 100 + 10 and -11 is 0 - 0.1 *
// 110.
void CTarvelView::CalcModelExtents(double& maxY, double& maxZ, double& minY, double& minZ) const {
  // Without a document the maximum stays below the minimum. The fabs calls below keep the margins
  // positive for such an inverted box.
  maxY = maxZ = -1.0;
  minY = minZ = 0.0;
  if (m_pDoc) m_pDoc->GetMaxMinCoord(maxY, maxZ, minY, minZ);
  maxY += std::fabs(0.1 * (maxY - minY));
  maxZ += std::fabs(0.1 * (maxZ - minZ));
  minY -= std::fabs(0.1 * (maxY - minY));
  minZ -= std::fabs(0.1 * (maxZ - minZ));
}

// ---- picking ----

void CTarvelView::CollectSections(std::vector<CSection*>& out) const {
  // Appends to out and leaves it untouched when there is no compound.
  CCrSectComp* comp = GetComp();
  if (!comp) return;
  for (POSITION pos = comp->GetHeadPosition(); pos;) out.push_back(comp->GetNext(pos));
}

// Looks for nodes first, then edges, then sections, limited to the kinds asked for. A node within
// reach therefore beats an edge that is closer. On a miss it returns null and sets *pKind to 0.
CObject* CTarvelView::PickObject(double y, double z, unsigned kinds, double aperture, int* pKind) const {
  if (pKind) *pKind = 0;
  CCrSectComp* comp = GetComp();
  if (!comp) return nullptr;
  std::vector<CSection*> sections;
  CollectSections(sections);
  // The aperture is given in pixels and converted to model length, so the reach stays the same on
  // screen at any zoom. With a pixel size of 0.5, an aperture of 10 reaches 5 model units.
  const double tol = aperture * m_pHost->PixelSize();
  CObject* best = nullptr;
  double bestDist = std::numeric_limits<double>::infinity();
  int bestKind = 0;
  if (kinds & kSelNodes) {
    for (CSection* sect : sections) {
      for (POSITION np = sect->GetHeadPosition(); np;) {
        CSNode* node = static_cast<CSNode*>(sect->CObList::GetNext(np));
        const double d = std::hypot(node->x - y, node->y - z);
        // The strict comparison with bestDist keeps the first of several nodes at equal distance.
        if (d <= tol && d < bestDist) {
          best = node;
          bestDist = d;
          bestKind = kSelNodes;
        }
      }
    }
  }
  // A section holding the point comes before the section of a near edge.
  if (!best && !(kinds & kSelEdges) && (kinds & kSelSections)) {
    // Taken when sections are wanted but edges are not: near a border shared by two sections, the
    // one that contains the point is chosen, whichever edge happens to be nearest.
    if (CObject* sect = PickSectionAt(y, z)) {
      if (pKind) *pKind = kSelSections;
      return sect;
    }
  }
  if (!best && (kinds & (kSelEdges | kSelSections))) {
    // Remembers whose edge is nearest, because a hit on an edge may have to be reported as its
    // section.
    CSection* bestSect = nullptr;
    for (CSection* sect : sections) {
      sect->ForEachEdge([&](CEdge* e) {
        // An edge that lacks an end node has no segment to measure.
        if (!e->GetNode1() || !e->GetNode2()) return;
        const double d = SegmentDistance(e->GetNode1(), e->GetNode2(), y, z);
        if (d <= tol && d < bestDist) {
          best = e;
          bestDist = d;
          bestSect = sect;
        }
      });
    }
    if (best) {
      // When edges are not selectable, the nearby edge stands for its section, so a section can
      // also be picked from just outside its outline.
      if (kinds & kSelEdges) {
        bestKind = kSelEdges;
      } else {
        best = bestSect;
        bestKind = kSelSections;
      }
    }
  }
  // With edges in the filter, containment comes last: a click near an edge takes the edge, and a
  // click well inside a section takes the section.
  if (!best && (kinds & kSelSections)) {
    if (CObject* sect = PickSectionAt(y, z)) {
      best = sect;
      bestKind = kSelSections;
    }
  }
  if (pKind) *pKind = bestKind;
  return best;
}

// A plain click replaces the selection, and on empty space it just clears it. With Ctrl the object
// hit is toggled and the rest stays, so a Ctrl click that misses changes nothing.
bool CTarvelView::PointerClick(UINT nFlags, double y, double z) {
  if (!m_pHandler) return false;
  int kind = 0;
  CObject* ob = PickObject(y, z, m_uiSelectFilter, 10.0, &kind);
  if (!(nFlags & kMkControl)) m_pHandler->RemoveSelected(nullptr);
  if (!ob) return true;
  if ((nFlags & kMkControl) && m_pHandler->IsSelected(ob))
    m_pHandler->RemoveSelected(ob);
  else
    m_pHandler->AddSelect(ob, kind);
  return true;
}

bool CTarvelView::LeftButtonDown(UINT nFlags, double y, double z) {
  CheckCompound();
  CStaticsScope statics(m_pDoc);
  m_dCursorY = y;
  m_dCursorZ = z;
  // An empty slot means pointer mode.
  if (!m_pTool) return PointerClick(nFlags, y, z);
  // Read before the click is passed on, because the click may empty or refill the slot.
  const bool drawing = m_pTool->Code() != kToolNone;
  if (!drawing && m_pTool->EditMode() == kEditNone) return false;  // the pointer is off
  // The tool takes the click in its slot. What it does may end it (the slot empties) or put
  // another tool there; this hold keeps it whole until its click returns.
  const std::shared_ptr<CViewTool> running = m_pTool;
  running->Click(y, z, nFlags);
  if (!drawing) {
    // An edit tool whose work is done and that did not end its edit mode (a move whose
    // selection went meanwhile, a paste without its clipboard) leaves the pointer off.
    if (running->Done() && m_pTool == running) m_pTool = std::make_shared<CPointerOffTool>();
    return true;
  }
  m_pHost->InvalidateList();
  return true;
}

// Typed coordinates act as a press and release of the left button without modifier keys. They go
// straight to LeftButtonDown, so they are neither truncated nor snapped.
bool CTarvelView::OnEnterCoord(double y, double z) {
  m_dCursorY = y;
  m_dCursorZ = z;
  const bool redraw = LeftButtonDown(0, y, z);
  LeftButtonUp(0, y, z);
  // A move or paste that waits for its next point goes on; anything else ends its edit state.
  if (EditMode() == kEditNone) ResetEditState();
  if (m_pDoc) {
    m_pDoc->UpdateStatics(false);
    m_pDoc->InvalidateLists();
  }
  m_pHost->InvalidateList();
  m_pHost->Invalidate(redraw);
  return true;
}

// Selects the object under the cursor, and is refused while the left button is held. Without Shift
// the new object replaces the selection; with Shift it is added to it.
bool CTarvelView::RightButtonDown(UINT nFlags, double y, double z) {
  if ((nFlags & kMkLButton) || !IsPointerMode() || !m_pHandler) return false;
  CheckCompound();
  CStaticsScope statics(m_pDoc);
  const bool add = (nFlags & kMkShift) != 0;
  unsigned kinds = m_uiSelectFilter;
  if (add) {
    // Adding is limited to the kind already selected, tested in the order nodes, edges, sections,
    // so that Shift extends the selection with like objects. With nothing selected the normal
    // filter applies.
    if (m_pHandler->GetSelList(kSelNodes))
      kinds = kSelNodes;
    else if (m_pHandler->GetSelList(kSelEdges))
      kinds = kSelEdges;
    else if (m_pHandler->GetSelList(kSelSections))
      kinds = kSelSections;
  }
  int kind = 0;
  CObject* ob = PickObject(y, z, kinds, 10.0, &kind);
  // Leaving before the selection is cleared means that a miss keeps it as it was.
  if (!ob) return false;
  if (!add) {
    if (m_pDoc) m_pDoc->RemoveSelected(nullptr, nullptr);
    m_pHandler->RemoveSelected(nullptr);
  }
  m_pHandler->AddSelect(ob, kind);
  m_pHost->Invalidate(true);
  return true;
}

void CTarvelView::LeftButtonUp(UINT nFlags, double y, double z) {
  (void)nFlags;
  (void)y;
  (void)z;
  m_pHost->RebuildObjectTree();
}

void CTarvelView::OnKeyUp(UINT nKey) {
  if (nKey == kVkDelete) OnEditDelete();
}

void CTarvelView::OnChar(UINT nChar) {
  if (nChar != kCharBackspace) return;
  CViewTool* tool = ActiveTool();
  if (!tool) return;
  CheckCompound();
  CStaticsScope statics(m_pDoc);
  tool->Backspace();
  m_pHost->InvalidateList();
  m_pHost->Invalidate(false);
}

// Makes the first material of the compound active if the host has none yet.
void CTarvelView::OnSetFocus() {
  CheckCompound();
  if (m_pDoc) m_pDoc->UpdateStatics(true);
  m_pHost->InvalidateList();
  CCrSectComp* comp = GetComp();
  if (comp && !m_pHost->ActiveMaterial() && !comp->GetMaterialList()->IsEmpty())
    m_pHost->SetActiveMaterial(static_cast<CMaterial*>(comp->GetMaterialList()->GetHead()));
  // Comes last so that the material just set is the one copied into the view and the tool.
  OnActiveValuesChanged();
}

void CTarvelView::OnKillFocus() {
  if (m_pDoc) m_pDoc->UpdateStatics(false);
}

// ---- tool and pointer commands ----

void CTarvelView::StartTool(std::unique_ptr<CViewTool> pTool) {
  // The former tool is released here and destroyed unless someone still holds it, as
  // LeftButtonDown does during a click.
  m_pTool = std::move(pTool);
  // Gives the new tool the current width and material before its first click.
  OnActiveValuesChanged();
}

// Copies the host's active width and material and hands them to the running tool, so both must be
// refreshed through this method whenever the host's values change.
void CTarvelView::OnActiveValuesChanged() {
  m_dActiveWidth = m_pHost->ActiveWidth();
  m_pActiveMaterial = m_pHost->ActiveMaterial();
  if (m_pTool) m_pTool->SetActiveValues(m_dActiveWidth, m_pActiveMaterial);
}

// The cached pointer may outlive its material, so it is returned only if the current compound
// still lists it. Find compares pointers and does not look into the material.
CMaterial* CTarvelView::ActiveMaterial() const {
  const CCrSectComp* comp = GetComp();
  if (!comp || !m_pActiveMaterial) return nullptr;
  return comp->GetMaterialList()->Find(m_pActiveMaterial) ? m_pActiveMaterial : nullptr;
}

const CViewTool* CTarvelView::GetEditTool() const {
  return m_pTool && m_pTool->EditMode() != kEditNone ? m_pTool.get() : nullptr;
}

UINT CTarvelView::EditMode() const {
  const CViewTool* tool = GetEditTool();
  return tool ? tool->EditMode() : kEditNone;
}

// Tests the tool code and not the edit mode, so the placeholder that switches the pointer off goes
// too, while a drawing tool stays.
void CTarvelView::DropEditTool() {
  if (m_pTool && m_pTool->Code() == kToolNone) m_pTool.reset();
}

CToolBand CTarvelView::GetToolBand() const {
  const CViewTool* tool = GetActiveTool();
  return tool ? tool->Band() : CToolBand{};
}

// Records the tool for the repeat command and empties the slot without cancelling its points,
// unlike StopTool, which cancels them and leaves the record alone.
void CTarvelView::EndTool(UINT nLastTool) {
  m_uiLastGeomTool = nLastTool;
  m_pTool.reset();
}

void CTarvelView::StopTool() {
  if (GeomTool() == kToolNone) return;
  // Must come before the reset, since the points are cancelled through the tool in the slot.
  ResetTmpNodes();
  m_pTool.reset();
}

void CTarvelView::OnToolCommand(UINT nTool) {
  // A running tool is accepted even if it is no longer available, because the same command is also
  // used to switch it off.
  if (nTool == kToolNone || (!IsToolAvailable(nTool) && !IsToolRunning(nTool))) return;
  CheckCompound();
  if (m_pDoc) m_pDoc->RemoveSelected(nullptr, nullptr);
  if (m_pHandler) m_pHandler->RemoveSelected(nullptr);
  // Done while the old tool is still in the slot; after StartTool its points could no longer be
  // cancelled from here.
  ResetTmpNodes();
  if (GeomTool() == nTool) {
    m_pTool.reset();
  } else {
    m_uiLastGeomTool = nTool;
    StartTool(MakeTool(nTool));
    if (m_pTool) m_pTool->Start();
  }
  // Drops edit tools only, so the drawing tool just started survives.
  ResetEditState();
  m_pHost->Invalidate(false);
}

void CTarvelView::OnSolid() {
  m_bSolid = !m_bSolid;
  m_pHost->InvalidateList();
  m_pHost->Invalidate(false);
}

void CTarvelView::OnPointer() {
  // The pointer mode toggles and no tool stays: only a tool that kept the pointer mode on (the
  // fillet) leaves it off.
  const bool off = IsPointerMode() && GeomTool() != kToolNone;
  // The off flag above has to be worked out first, as these calls change the slot it is read from.
  ResetTmpNodes();
  ResetEditState();
  m_pTool.reset();
  if (off) m_pTool = std::make_shared<CPointerOffTool>();
}

// Breaks off a running edit first, otherwise a running drawing tool, which it records for
// repeating. With neither running it does nothing; the repeat itself uses the command identifier
// from GetRepeatQuitText.
void CTarvelView::OnRepeatQuit() {
  if (EditMode() != kEditNone) {
    ResetEditState();
    m_pHost->Invalidate(true);
  } else if (GeomTool() != kToolNone) {
    m_uiLastGeomTool = GeomTool();
    ResetTmpNodes();
    m_pTool.reset();
    m_pHost->InvalidateList();
    m_pHost->Invalidate(false);
  }
}

CRepeatQuitText CTarvelView::GetRepeatQuitText() const {
  CRepeatQuitText r;
  r.text = "Repeat/Quit";
  if (EditMode() != kEditNone) {
    r.text = "Break Edit";
  } else if (GeomTool() != kToolNone) {
    r.text = "Break Geometry";
  } else {
    switch (m_uiLastGeomTool) {
      case kToolQuad:
        r = {"Repeat Quad", ID_TOOL_QUAD};
        break;
      case kToolCircle:
        r = {"Repeat Circle", ID_TOOL_CIRCLE};
        break;
      case kToolTriangle:
        r = {"Repeat Triangle", ID_TOOL_TRIANGLE};
        break;
      case kToolRectangle:
        r = {"Repeat Rectangle", ID_TOOL_RECTANGLE};
        break;
      case kToolNewNode:
        r = {"Repeat Node", ID_TOOL_NEWNODE};
        break;
      case kToolFillet:
        r = {"Repeat Fillet", ID_TOOL_FILLET};
        break;
      // The polyline and taper tools have no case of their own and keep the general text.
      default:
        break;
    }
  }
  return r;
}

// Index 0, 1 and 2 select nodes, edges and sections; any other index selects all kinds.
// SelectFilterIndex is the inverse and reports 3 for all.
void CTarvelView::OnSelectFilter(int index) {
  m_uiSelectFilter = index == 0 ? kSelNodes : index == 1 ? kSelEdges : index == 2 ? kSelSections : kSelAll;
}

int CTarvelView::SelectFilterIndex() {
  switch (m_uiSelectFilter) {
    case kSelNodes:
      return 0;
    case kSelEdges:
      return 1;
    case kSelSections:
      return 2;
    default:
      return 3;
  }
}

void CTarvelView::OnActiveMaterial(const CString& name) {
  CCrSectComp* comp = GetComp();
  if (!comp) return;
  CMaterial* found = nullptr;
  CObList* mats = comp->GetMaterialList();
  for (POSITION pos = mats->GetHeadPosition(); pos;) {
    CMaterial* m = static_cast<CMaterial*>(mats->GetNext(pos));
    // The loop runs to the end, so the last of several materials with the same name is used. An
    // unknown name leaves the host's material as it is.
    if (m->GetName() == name) found = m;
  }
  if (found) m_pHost->SetActiveMaterial(found);
  OnActiveValuesChanged();
}

// Takes over pList: it goes to the handler or is deleted here. Deleting the list does not delete
// the sections in it. SelectNodes and SelectEdges follow the same rule.
void CTarvelView::SelectSections(CObList* pList) {
  if (m_pHandler)
    m_pHandler->SetSelList(pList, kSelSections);
  else
    delete pList;
  ResetEditState();
}
void CTarvelView::SelectNodes(CObList* pList) {
  if (m_pHandler)
    m_pHandler->SetSelList(pList, kSelNodes);
  else
    delete pList;
  ResetEditState();
}
void CTarvelView::SelectEdges(CObList* pList) {
  if (m_pHandler)
    m_pHandler->SetSelList(pList, kSelEdges);
  else
    delete pList;
  ResetEditState();
}

bool CTarvelView::HasSelection() const { return m_pHandler && m_pHandler->HasSelection(); }

bool CTarvelView::SectionsSelected() const { return m_pHandler && m_pHandler->GetSelList(kSelSections); }

// ---- editing ----

void CTarvelView::OnEditDelete() {
  CheckCompound();
  // A running tool's points go first: the deletion may take the objects they stand on.
  if (GeomTool() != kToolNone && HasSelection()) ResetTmpNodes();
  if (HasSelection() && m_pDoc) {
    CStaticsScope statics(m_pDoc);
    CUndoScope undo(m_pDoc);
    // Runs inside the undo scope and before anything is removed, while the selected objects still
    // exist.
    BeforeDelete();
    // Nothing deleted: the step goes and the document stays as it was.
    if (m_pHandler->DeleteSelection(GetComp()) > 0) {
      undo.Commit();
      m_pDoc->SetModifiedFlag(TRUE);
      if (CCrSectComp* comp = GetComp()) comp->ResetParam();
    }
  }
  // Cleared whatever the outcome, because after a deletion the selection could point to objects
  // that are gone.
  if (m_pDoc) m_pDoc->RemoveSelected(nullptr, nullptr);
  if (m_pHandler) m_pHandler->RemoveSelected(nullptr);
  ResetEditState();
  m_pHost->RebuildObjectTree();
  if (m_pDoc) m_pDoc->UpdateAllViews(nullptr);
  m_pHost->InvalidateList();
  m_pHost->Invalidate(true);
}

void CTarvelView::OnEditMove() {
  // Ends a drawing tool but not a move, so the test below still sees a running move and the
  // command can toggle it off.
  StopTool();
  if (EditMode() == kEditMove) {
    ResetEditState();
  } else if (!m_pHandler || !m_pHandler->HasSelection()) {
    WriteToLog("Nothing selected\r\n");
  } else {
    WriteToLog("Select base point\r\n");
    ResetTmpNodes();
    m_pTool = std::make_shared<CMoveTool>(*this);
  }
}

// Moves the selection by the difference of the two points, as one undo step. If the move is
// refused, the reason is reported and the step is dropped; the edit state is reset either way.
void CTarvelView::MoveSelection(const CToolPoint& from, const CToolPoint& to) {
  if (!m_pDoc || !m_pHandler || m_pHandler->SelCount() == 0) return;
  CStaticsScope statics(m_pDoc);
  const double dy = to.y - from.y, dz = to.z - from.z;
  // The nodes to move: the selected nodes, the ends of the selected edges and the nodes
  // of the selected sections.
  CObList* nodes = new CObList;
  auto add = [&](CObject* n) {
    // Each node may be listed once only, since MoveNodes shifts every entry. Two selected edges
    // that share a node would otherwise move that node by twice the distance.
    if (n && !nodes->Find(n)) nodes->AddTail(n);
  };
  if (CObList* l = m_pHandler->GetSelList(kSelNodes))
    for (POSITION pos = l->GetHeadPosition(); pos;) add(l->GetNext(pos));
  if (CObList* l = m_pHandler->GetSelList(kSelEdges))
    for (POSITION pos = l->GetHeadPosition(); pos;) {
      CEdge* e = static_cast<CEdge*>(l->GetNext(pos));
      add(e->GetNode1());
      add(e->GetNode2());
    }
  if (CObList* l = m_pHandler->GetSelList(kSelSections))
    for (POSITION pos = l->GetHeadPosition(); pos;) {
      CSection* s = static_cast<CSection*>(l->GetNext(pos));
      for (POSITION np = s->GetHeadPosition(); np;) add(s->CObList::GetNext(np));
    }
  // Used twice below: to refuse the move where outlines are kept, and to choose the message that
  // explains a refusal.
  const bool held = HeldBySharedNodes(nodes);
  // The selection is dropped in the other views.
  m_pDoc->RemoveSelected(nullptr, nullptr);
  CWaitCursorScope wait;
  CUndoScope undo(m_pDoc);
  // Where the view's sections keep their outlines, a section that is not selected keeps the
  // nodes it shares with the selection where they are: such a move is refused as a whole.
  const bool keepsOutlines = held && KeepsUnselectedOutlines() && (dy != 0.0 || dz != 0.0);
  const int moved = keepsOutlines ? 0 : MoveNodes(nodes, dy, dz, true);
  // Frees the list; the nodes belong to the model.
  delete nodes;
  if (moved != 1) {
    Refuse(held ? "Selected elements are not moved due to intersection: the nodes they share with the rest of the "
                  "model hold them, and those nodes' edges would cross the model"
                : "Selected elements are not moved due to intersection");
    undo.Drop();
  } else {
    undo.Commit();
    m_pDoc->RemoveSelected(nullptr, nullptr);
    m_pHandler->RemoveSelected(nullptr);
    m_pDoc->SetModifiedFlag(TRUE);
    if (CCrSectComp* comp = GetComp()) comp->ResetParam();
    WriteToLog("Selected elements are moved\r\n");
  }
  ResetTmpNodes();
  ResetEditState();
  m_pDoc->InvalidateLists();
  m_pHost->InvalidateList();
  m_pHost->Invalidate(false);
  AfterMove();
}

// True if a section that is not selected uses one of the nodes. It needs selected sections to
// compare with, so a selection of nodes or edges alone gives false.
bool CTarvelView::HeldBySharedNodes(const CObList* pNodes) const {
  const CObList* selected = m_pHandler ? m_pHandler->GetSelList(kSelSections) : nullptr;
  if (!selected || !pNodes) return false;
  std::vector<CSection*> sections;
  CollectSections(sections);
  for (CSection* sect : sections) {
    if (selected->Find(sect)) continue;
    for (POSITION pos = sect->GetHeadPosition(); pos;)
      if (pNodes->Find(sect->CObList::GetNext(pos))) return true;
  }
  return false;
}

// Returns 1 if the nodes have moved and 0 if not. With bCheck the nodes are shifted first and
// tested in their new place, then shifted back if an edge crosses the model. The list must not
// contain a node twice.
int CTarvelView::MoveNodes(CObList* pNodes, double dy, double dz, bool bCheck) {
  CCrSectComp* comp = GetComp();
  if (!comp || !pNodes) return 0;
  std::vector<CSNode*> nodes;
  for (POSITION pos = pNodes->GetHeadPosition(); pos;) nodes.push_back(static_cast<CSNode*>(pNodes->GetNext(pos)));
  for (CSNode* n : nodes) n->Translate(dy, dz, 0.0);
  if (!bCheck) return 1;
  // Every edge at a moved node may not cross the rest of the model.
  std::set<CEdge*> edges;
  // An edge between two moved nodes is reached from both ends; the set has it tested once.
  for (CSNode* n : nodes)
    for (POSITION pos = n->GetEdgeList()->GetHeadPosition(); pos;)
      edges.insert(static_cast<CEdge*>(n->GetEdgeList()->GetNext(pos)));
  if (TvlAnyCrossing(comp, std::vector<CEdge*>(edges.begin(), edges.end()))) {
    for (CSNode* n : nodes) n->Translate(-dy, -dz, 0.0);
    return 0;
  }
  return 1;
}

// Takes over pNodes. Mode 1 places copies without a crossing test and merges them into the model,
// mode 2 tests and makes its own undo step, and mode 3 tests inside the caller's step.
bool CTarvelView::MoveObjects(const double from[2], const double to[2], CObList* pNodes, int mode) {
  const double dy = to[0] - from[0], dz = to[1] - from[1];
  std::unique_ptr<CObList> nodes(pNodes);
  CWaitCursorScope wait;
  if (m_pDoc) m_pDoc->RemoveSelected(nullptr, nullptr);
  if (m_pHandler) m_pHandler->RemoveSelected(nullptr);
  // Optional, so that modes other than 2 open no step here.
  std::optional<CUndoScope> undo;
  if (mode == 2) undo.emplace(m_pDoc);
  if (MoveNodes(nodes.get(), dy, dz, mode != 1) != 1) {
    // Refused: mode 2's own step goes with the guard, mode 3's with the caller's guard.
    if (m_pHandler) m_pHandler->RemoveSelected(nullptr);
    return false;
  }
  if (undo) undo->Commit();
  if (mode == 1) {
    // The copies are in place (not yet in the compound): the step before they join it, then
    // every edge at a moved node that lies on an existing edge is merged into the model.
    CUndoScope(m_pDoc).Commit();
    std::vector<CObject*> merge;
    // An edge whose two ends both moved comes up twice but must be merged once.
    std::set<CObject*> seen;
    CCrSectComp* comp = GetComp();
    if (comp && nodes)
      for (POSITION pos = nodes->GetHeadPosition(); pos;) {
        CSNode* node = static_cast<CSNode*>(nodes->GetNext(pos));
        // Copied first, so the loop does not depend on the node's own edge list staying the same
        // during the Intersection calls.
        std::vector<CEdge*> edges;
        for (POSITION ep = node->GetEdgeList()->GetHeadPosition(); ep;)
          edges.push_back(static_cast<CEdge*>(node->GetEdgeList()->GetNext(ep)));
        for (CEdge* e : edges)
          if (!seen.count(e) && comp->Intersection(e, true, nullptr) == 2) {
            seen.insert(e);
            merge.push_back(e);
          }
      }
    ResetTmpNodes();
    CObList list;
    for (CObject* e : merge) list.AddTail(e);
    if (comp) comp->FixEdges(&list);
  }
  if (m_pDoc) m_pDoc->RemoveSelected(nullptr, nullptr);
  if (m_pHandler) m_pHandler->RemoveSelected(nullptr);
  ResetTmpNodes();
  return true;
}

// Ends a move, a paste or the pointer-off state. A clipboard without a reference node is cleared
// along with it, while one that has its reference stays available.
void CTarvelView::ResetEditState() {
  DropEditTool();
  if (GetClipboard() && !GetClipReference()) ClearClipboard();
}

void CTarvelView::ResetTmpNodes() {
  // The running tool forgets its points (the derived view takes them back from the model).
  if (m_pTool) m_pTool->Cancel();
}

// ---- fillet ----

CEdge* CTarvelView::PickEdge(double y, double z) const {
  // Uses the same 10 pixel reach as PointerClick but ignores the user's filter, so edges can be
  // picked for a fillet whatever is set there.
  int kind = 0;
  CObject* ob = PickObject(y, z, kSelEdges, 10.0, &kind);
  return kind == kSelEdges ? static_cast<CEdge*>(ob) : nullptr;
}

int CTarvelView::FilletKind() const { return CanFillet() ? APSDlgFillet::kKindWalls : APSDlgFillet::kKindAreas; }

// Returns a reference so that FilletEdges can both preset the dialog from the remembered option
// and store the new choice.
int& CTarvelView::FilletOption() {
  return FilletKind() == APSDlgFillet::kKindWalls ? m_nThinFilletOption : m_nMassiveFilletOption;
}

// Null when no tool is active or when the active tool is not the fillet.
CEdge* CTarvelView::GetFilletEdge(int index) const {
  const auto* fillet = dynamic_cast<const CFilletTool*>(GetActiveTool());
  return fillet ? fillet->GetEdge(index) : nullptr;
}

// The base version inserts nothing and returns false, so FilletEdges leaves its undo step
// uncommitted. It still frees pNodes with the nodes inside, because the caller does not touch them
// again after this call; an implementation that inserts must take them over as well.
bool CTarvelView::InsertFillet(CEdge* pEdge1, CEdge* pEdge2, CObList* pNodes, CSNode* pCorner, bool bGraded) {
  (void)pEdge1;
  (void)pEdge2;
  (void)pCorner;
  (void)bGraded;
  if (pNodes) {
    while (!pNodes->IsEmpty()) delete static_cast<CSNode*>(pNodes->RemoveHead());
    delete pNodes;
  }
  return false;
}

void CTarvelView::OnFillet() {
  // As with OnToolCommand, a running fillet can be ended even if starting one is no longer
  // allowed.
  if (!CanFillet() && !IsToolRunning(kToolFillet)) return;
  CheckCompound();
  // The points of a tool that runs go first (with the tool code they were made under).
  ResetTmpNodes();
  if (GeomTool() == kToolFillet) {
    m_pTool.reset();
  } else {
    WriteToLog("Please select first edge\r\n ");
    m_uiLastGeomTool = kToolFillet;
    // The fillet keeps the pointer mode it finds.
    StartTool(std::make_unique<CFilletTool>(*this, IsPointerMode()));
  }
  ResetEditState();
  m_pHost->Invalidate(false);
}

namespace {
// The display length unit of the current unit system: its factor and its label.
double LengthFactor() {
  // The factor turns model lengths into display lengths; a value typed by the user is divided by
  // it.
  const int system = iStandard == 1 ? 1 : 0;
  return MetricToX(system, 3, iConv[system][0][kConvUnit]);
}
CString LengthLabel() {
  const int system = iStandard == 1 ? 1 : 0;
  return UnitString(system, 3, iConv[system][0][kConvUnit]);
}
// True when the edge is still an edge of one of the compound's sections.
bool InModel(CCrSectComp* comp, const CEdge* edge) {
  // The edge is compared by address and not looked into, so this also works for an edge that has
  // been deleted.
  if (!comp || !edge) return false;
  bool found = false;
  for (POSITION pos = comp->GetHeadPosition(); pos && !found;)
    comp->GetNext(pos)->ForEachEdge([&](CEdge* e) {
      if (e == edge) found = true;
    });
  return found;
}
}  // namespace

// Asks for the radius, prepares the arc nodes and has InsertFillet put them in. The return value
// tells the tool how to go on: finished, keep both edges, keep the first, or pick again.
CFilletEnd CTarvelView::FilletEdges(CEdge* pEdge1, CEdge* pEdge2) {
  if (m_pDoc) m_pDoc->RemoveSelected(nullptr, nullptr);
  if (m_pHandler) m_pHandler->RemoveSelected(nullptr);
  if (!pEdge1 || !pEdge2 || !m_pDoc) return CFilletEnd::kKeepBoth;
  // An edge went under the tool (another edit): the picks start again.
  if (!InModel(GetComp(), pEdge1) || !InModel(GetComp(), pEdge2)) return CFilletEnd::kRepick;
  APSDlgFillet dlg(FilletKind());
  // The flag chooses a graded fillet in the wall dialog; for areas it is set to 0.
  if (dlg.m_nKind == APSDlgFillet::kKindAreas) dlg.m_nFilletFlag = 0;
  dlg.m_nOption = FilletOption();
  dlg.m_strUnit = "(" + LengthLabel() + ")";
  // A radius of 0 or less asks again; Cancel ends the tool with nothing changed.
  for (;;) {
    if (!m_pHost->RunFilletDialog(dlg)) return CFilletEnd::kDone;
    // NaN fails the first test and infinity the second, so both bring the dialog back like a
    // radius of 0.
    if (dlg.m_dRadius > 0.0 && std::isfinite(dlg.m_dRadius)) break;
  }
  // Remembered as typed, in the display unit and before the conversion below.
  APSDlgFillet::m_dStatFilletRad = dlg.m_dRadius;
  APSDlgFillet::m_dStatNumEdes = dlg.m_nNumEdges;
  FilletOption() = dlg.m_nOption;
  // Back to model units: with a display factor of 0.1, a typed radius of 2 becomes 20.
  const double radius = dlg.m_dRadius / LengthFactor();
  CObList* nodes = nullptr;
  CSNode* corner = nullptr;
  const int result = CGraph::PreFilletEdges(pEdge1, pEdge2, dlg.m_nNumEdges, dlg.m_nOption, radius, nodes, corner);
  m_pDoc->InvalidateLists();
  m_pHost->InvalidateList();
  // Shows the message and picks the follow-up. bBoth discards both edges, otherwise the first one
  // is kept; bLog repeats the prompt for the first edge in the log.
  auto refuse = [&](const char* text, bool bBoth, bool bLog) {
    AfxMessageBox(text, MB_OK);
    if (bLog) WriteToLog("Please select first edge\r\n ");
    return bBoth ? CFilletEnd::kRepick : CFilletEnd::kKeepFirst;
  };
  switch (result) {
    case 1: {
      // One undo step; a refused insertion changed nothing and its step goes again.
      CUndoScope undo(m_pDoc);
      // The nodes pass to InsertFillet here and must not be used afterwards.
      const bool done = InsertFillet(pEdge1, pEdge2, nodes, corner, dlg.m_nFilletFlag == 1);
      if (done) undo.Commit();
      m_pHost->RebuildObjectTree();
      return done ? CFilletEnd::kDone : CFilletEnd::kKeepBoth;
    }
    case -1:
      // The one refusal that keeps the first edge, since picking another second edge can cure it.
      return refuse("Edges must be connected", false, false);
    case -2:
      return refuse("Can't fillet edges that meets in a branching node", true, false);
    case -3:
      return refuse("An internal error has occurred, please try again", true, true);
    case -4:
      return refuse("The specified radius is too large, please try again", true, true);
    case -5:
      return refuse("Edges can't be parallel", true, true);
    default:
      if (nodes) {
        while (!nodes->IsEmpty()) delete static_cast<CSNode*>(nodes->RemoveHead());
        delete nodes;
      }
      return CFilletEnd::kKeepBoth;
  }
}

// ---- flips ----

bool CTarvelView::CanFlip() const {
  const CCrSectComp* comp = GetComp();
  return comp && !comp->IsEmpty();
}

// An nAxis of 1 negates Y' and any other value negates Z'. For a node at (3, 5), Flip(1) gives
// (-3, 5) and Flip(0) gives (3, -5), apart from rounding.
void CTarvelView::Flip(int nAxis) {
  CheckCompound();
  CCrSectComp* comp = GetComp();
  if (!comp || comp->IsEmpty() || !m_pDoc) return;
  CStaticsScope statics(m_pDoc);
  // A tool's points would be mirrored with the model: they go first.
  ResetTmpNodes();
  CUndoScope undo(m_pDoc);
  // Half a turn about the vertical axis (geometry axis 2: Y' changes sign) or the horizontal
  // one (axis 1: Z' changes sign) through the origin.
  CSNode origin(0.0, 0.0, 0.0);
  // Has to follow the construction of origin directly, before another node takes a number.
  --CSNode::lIDnode;  // the centre takes no identifier from the model
  comp->Rotate(3.141592653589793, nAxis == 1 ? 2 : 1, &origin);
  undo.Commit();
  // The step is committed before the parameters are reset, in the same order as in OnEditDelete
  // and MoveSelection.
  comp->ResetParam();
  m_pDoc->SetModifiedFlag(TRUE);
  m_pDoc->InvalidateLists();
  m_pHost->InvalidateList();
  m_pHost->RebuildObjectTree();
  m_pHost->Invalidate(true);
}

void CTarvelView::OnFlipHorizontal() { Flip(1); }

void CTarvelView::OnFlipVertical() { Flip(0); }
