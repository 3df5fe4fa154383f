// The editors of the manager window: forces, sections, the thin-walled compound, segments and
// nodes, opened from the Objects tree and from the modelling views' Edit command. Values are
// shown in the display length unit and stored in mm; every change is made inside one undo
// step of the document, which is dropped again when nothing changed or the change is refused.
#include <QTreeWidget>

#include "dialogs/qt/edit_wnd.h"
#include "dimconv/slots.h"
#include "doc/tarveldoc.h"
#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "netgeom/nodelist.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"
#include "shell/childframe.h"
#include "shell/managerwnd.h"
#include "shell/ui_service.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"
#include "views/crossing.h"
#include "views/editguards.h"
#include "views/mmodelview.h"
#include "views/thmodelview.h"

const char* const kTextEnterName = "Please enter name";
const char* const kTextNameUsed = "The name is allready used";
const char* const kTextPositiveWidth = "Please enter a positive width";
const char* const kTextNodeIntersects = "Elements conected to node can not intersect with other edges";

namespace {

void Message(const char* text) { ShellUi()->MessageBox(text, MB_OK | MB_ICONEXCLAMATION); }

// The display length unit: its factor from mm and its label.
double LengthUnit(CString& label) {
  // A length in mm is multiplied by the factor to be shown and divided by it to be stored: with a
  // factor of 0.1, 250 mm is shown as 25, and 25 / 0.1 gives 250 again. The label is returned
  // through the parameter.
  const CUnitSettings units = CUnitSettings::Current();
  const int u = units.Unit(kSlotLength);
  label = units.Label(kQuantityLength, u);
  return units.Factor(kQuantityLength, u);
}

// The view shows the model anew.
void Redraw(CTarvelView* view) {
  // A document can be edited while its frame has no modelling view in front, so null is accepted
  // here and the editors need not test for it.
  if (!view) return;
  view->Host().InvalidateList();
  view->Host().Invalidate(true);
}

// What the section dialogs can change: names (first) and widths and materials (second).
struct Fingerprint {
  // The two parts are kept apart because they have different results: a changed name needs an undo
  // step, while changed geometry also makes the section parameters out of date.
  std::string names, geometry;
  bool operator==(const Fingerprint&) const = default;
};

void AddArea(CSectArea* area, Fingerprint& f) {
  f.names += std::string(area->GetName().GetString()) + '\n';
  // The material goes in by its address, so choosing another material is noticed, but a change
  // inside the same material is not.
  f.geometry += std::to_string((uintptr_t)area->GetMaterial()) + ' ';
  if (CObList* inner = area->GetInnerSects())
    for (POSITION pos = inner->GetHeadPosition(); pos;)
      if (auto* sub = dynamic_cast<CSectArea*>(inner->GetNext(pos))) AddArea(sub, f);
}

// Sections and edges are visited in the order of the compound's lists, so two fingerprints agree
// when names, widths and materials agree item by item. Areas add their inner areas through
// AddArea; other sections add their thin-walled segments.
Fingerprint FingerprintOf(CCrSectComp* comp) {
  Fingerprint f;
  for (POSITION pos = comp->GetHeadPosition(); pos;) {
    CSection* sect = comp->GetNext(pos);
    if (auto* area = dynamic_cast<CSectArea*>(sect)) {
      AddArea(area, f);
      continue;
    }
    f.names += std::string(sect->GetName().GetString()) + '\n';
    sect->ForEachEdge([&](CEdge* e) {
      if (auto* seg = dynamic_cast<CThWSeg*>(e)) {
        f.names += std::string(seg->GetName().GetString()) + '\n';
        // Seventeen significant digits tell any two different doubles apart, so even the smallest
        // change of a width counts.
        f.geometry += TvlFormat("%.17g %p ", seg->GetHeight(), (void*)seg->GetMaterial()).GetString();
      }
    });
  }
  return f;
}

CString Trimmed(CString s) {
  s.Trim();
  return s;
}

}  // namespace

void CDockingWnd::EditForces() {
  auto [frame, doc, view, comp] = Target();
  if (!comp) return;
  // The tree shows the force values as text, so it is filled again after the dialog whatever its
  // outcome.
  doc->EditForces();
  RebuildObjectTree();
}

int CDockingWnd::EditSection(CObject* pSection) {
  auto [frame, doc, view, comp] = Target();
  if (!comp) return 0;
  // It has to be taken before the dialog, which works directly on the model. The later comparison
  // is what decides whether anything happened, not the dialog's result.
  const Fingerprint before = FingerprintOf(comp);
  CStaticsScope statics(doc);
  CUndoScope undo(doc);
  const int result = doc->EditSection(pSection);
  const Fingerprint after = FingerprintOf(comp);
  // Leaving without Commit lets the undo scope drop its step, so a cancelled or empty edit leaves
  // nothing to undo.
  if (after == before) return result;
  undo.Commit();
  // Names do not enter the section parameters, so a pure rename keeps them.
  if (after.geometry != before.geometry) comp->ResetParam();
  Redraw(view);
  return result;
}

void CDockingWnd::EditCompound() {
  auto [frame, doc, view, comp] = Target();
  if (!comp || !DYNAMIC_DOWNCAST(CTvlThinWalled, comp)) return;
  CString label;
  const double f = LengthUnit(label);
  while (true) {
    // The dialog data is made anew on each turn. After a refusal the dialog therefore opens again
    // with the compound's present name, not with the refused entry.
    CDlgEditThWCrSect d;
    d.m_strUnit += label;
    d.m_strName = comp->GetName();
    d.m_pMaterialList = comp->GetMaterialList();
    if (RunEditThWCrSect(d, window()) != IDOK) break;
    const CString name = Trimmed(d.m_strName);
    if (name.IsEmpty()) {
      Message(kTextEnterName);
      RebuildObjectTree();
      continue;
    }
    // The lookup also finds the compound itself, so its own unchanged name must not count as used.
    if (comp->GetObjectFromString(name) && name != comp->GetName()) {
      Message(kTextNameUsed);
      RebuildObjectTree();
      continue;
    }
    const bool rename = name != comp->GetName();
    // The dialog starts with no width and no material, as the segments may differ. A width that is
    // not above 0 or a null material means that this property stays as it is.
    const bool geometry = d.m_dWidth > 0.0 || d.m_pMaterial;
    if (!rename && !geometry) break;
    // The scopes are opened after the checks, so a refused name never starts an undo step.
    CStaticsScope statics(doc);
    CUndoScope undo(doc);
    if (rename) comp->SetName(name);
    if (geometry) {
      const double width = d.m_dWidth / f;
      CMaterial* material = d.m_pMaterial;
      // The entries go to every segment of each thin-walled section; a section of another type is
      // passed over.
      for (POSITION pos = comp->GetHeadPosition(); pos;) {
        auto* sect = dynamic_cast<CTvlThSect*>(comp->GetNext(pos));
        if (!sect) continue;
        sect->ForEachSegment([&](CThWSeg* seg) {
          if (width > 0.0) seg->SetHeight(width);
          if (material) seg->SetMaterial(material);
        });
      }
    }
    undo.Commit();
    // A rename ends with this mark. SetModifiedFlag, ResetParam and the redraw are kept for a
    // changed width or material.
    doc->m_bModified = TRUE;
    if (geometry) {
      doc->SetModifiedFlag(TRUE);
      comp->ResetParam();
      Redraw(view);
    }
    break;
  }
  // Each way out of the loop comes here, cancelling included.
  RebuildObjectTree();
}

void CDockingWnd::EditSegment(CObject* pSegmentOrList) {
  auto [frame, doc, view, comp] = Target();
  if (!comp || !pSegmentOrList) return;
  CString label;
  const double f = LengthUnit(label);
  // A single segment gets the dialog with name, width and material. A list, handled below the
  // loop, can get a common width and material but no name.
  if (auto* seg = DYNAMIC_DOWNCAST(CThWSeg, pSegmentOrList)) {
    while (true) {
      CDlgEditBeam d;
      d.m_strUnit += label;
      d.m_strName = seg->GetName();
      d.m_dWidth = seg->GetHeight() * f;
      d.m_pMaterial = seg->GetMaterial();
      d.m_pMaterialList = comp->GetMaterialList();
      // Converting a width to the display unit and back may change its last digits. Remembering
      // the shown number makes it possible to tell an untouched field from an entry.
      const double shownWidth = d.m_dWidth;
      if (RunEditBeam(d, window()) != IDOK) return;
      const CString name = Trimmed(d.m_strName);
      if (name.IsEmpty()) {
        Message(kTextEnterName);
        continue;
      }
      if (comp->GetObjectFromString(name) && name != seg->GetName()) {
        Message(kTextNameUsed);
        continue;
      }
      // Written as a negation so that a NaN is refused together with zero and negative widths.
      if (!(d.m_dWidth > 0.0)) {
        Message(kTextPositiveWidth);
        continue;
      }
      // An untouched field keeps the stored width bit for bit, so pressing OK alone is not taken
      // for a change of geometry.
      const double width = d.m_dWidth == shownWidth ? seg->GetHeight() : d.m_dWidth / f;
      const bool rename = name != seg->GetName();
      // A null material means none was chosen and never clears the one the segment has.
      const bool geometry = width != seg->GetHeight() || (d.m_pMaterial && d.m_pMaterial != seg->GetMaterial());
      if (!rename && !geometry) return;
      CStaticsScope statics(doc);
      CUndoScope undo(doc);
      if (rename) seg->SetName(name);
      if (width != seg->GetHeight()) seg->SetHeight(width);
      if (d.m_pMaterial && d.m_pMaterial != seg->GetMaterial()) seg->SetMaterial(d.m_pMaterial);
      undo.Commit();
      // A mere rename keeps the results.
      doc->m_bModified = TRUE;
      if (geometry) {
        doc->SetModifiedFlag(TRUE);
        comp->ResetParam();
        Redraw(view);
      }
      RebuildObjectTree();
      return;
    }
  }
  auto* list = dynamic_cast<CObList*>(pSegmentOrList);
  // A graph is turned away even if it can be cast to a list, since its contents are not a list of
  // segments to edit.
  if (!list || DYNAMIC_DOWNCAST(CGraph, pSegmentOrList)) return;
  CDlgEditSection d;
  d.m_strUnit += label;
  d.m_strName = kDlgSeveralSegments;
  d.m_strWidth = kDlgNoChange;
  d.m_pMaterialList = comp->GetMaterialList();
  if (RunEditSection(d, window()) != IDOK) return;
  // With no width entered this is not above 0, and the loop below leaves the widths alone.
  const double width = d.m_dWidth / f;
  CStaticsScope statics(doc);
  CUndoScope undo(doc);
  // Set when a segment really takes a new value. If all of them had the entered width and material
  // already, the method returns without Commit and the undo step is dropped.
  bool changed = false;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* seg = DYNAMIC_DOWNCAST(CThWSeg, list->GetNext(pos));
    if (!seg) continue;
    if (width > 0.0 && seg->GetHeight() != width) {
      seg->SetHeight(width);
      changed = true;
    }
    if (d.m_pMaterial && seg->GetMaterial() != d.m_pMaterial) {
      seg->SetMaterial(d.m_pMaterial);
      changed = true;
    }
  }
  if (!changed) return;
  undo.Commit();
  RebuildObjectTree();
  doc->SetModifiedFlag(TRUE);
  comp->ResetParam();
  Redraw(view);
}

void CDockingWnd::EditNode(CObject* pNodeOrList) {
  if (auto* node = DYNAMIC_DOWNCAST(CSNode, pNodeOrList)) {
    EditOneNode(node);
    return;
  }
  auto* list = dynamic_cast<CObList*>(pNodeOrList);
  // An empty list is ignored, so the dialog for several nodes has at least one list entry behind
  // it.
  if (list && !DYNAMIC_DOWNCAST(CGraph, pNodeOrList) && !list->IsEmpty()) EditNodeList(list);
}

// Returns true when a change was made and false on cancel, without a compound or when nothing
// differs. A move that would cross other edges brings the dialog back with the stored values.
bool CDockingWnd::EditOneNode(CSNode* node) {
  auto [frame, doc, view, comp] = Target();
  if (!comp) return false;
  auto* massive = DYNAMIC_DOWNCAST(CTvlMassive, comp);
  CString label;
  const double f = LengthUnit(label);
  // The document's node list may be absent; no node then counts as listed.
  NODELIST* shared = doc->m_pNodes;
  while (true) {
    const bool listed = shared && shared->Find(node) != -1;
    CDlgEditNode d;
    d.m_strUnitY = d.m_strUnitZ = d.m_strUnitSpacing = label;
    d.m_dUnitFactor = f;
    d.m_uID = (unsigned)node->GetID();
    // The node's x is the section's Y and its y is the section's Z, here and in the SetCoord calls
    // below.
    d.m_dY = node->x * f;
    d.m_dZ = node->y * f;
    d.m_nDisconnect = listed ? 1 : 0;
    if (massive) {
      d.m_dSpacing = node->GetSNodSpace() * f;
      d.m_uAssociated = (unsigned)node->GetGraphCount();
      d.m_nSpacingReadOnly = massive->m_bAutoMeshSize ? 1 : 0;
    } else {
      d.m_uAssociated = (unsigned)node->GetEdgeCount();
      // A negative spacing tells the dialog that the node has none, as in a compound that is not
      // massive.
      d.m_dSpacing = -1.0;
    }
    const double shownY = d.m_dY, shownZ = d.m_dZ, shownSpacing = d.m_dSpacing;
    if (RunEditNode(d, window()) != IDOK) return false;
    // A value that comes back as it was shown is the stored one, exactly.
    const double y = d.m_dY == shownY ? node->x : d.m_dY / f, z = d.m_dZ == shownZ ? node->y : d.m_dZ / f;
    const bool disconnect = d.m_nDisconnect != 0;
    const bool moved = y != node->x || z != node->y;
    // For a compound that is not massive this value has no meaning; spacingChanged is then false
    // and it is not stored.
    const double spacing = massive && d.m_dSpacing == shownSpacing ? node->GetSNodSpace() : d.m_dSpacing / f;
    const bool spacingChanged = massive && !ApproxEqual(spacing, node->GetSNodSpace(), 100.0);
    if (!moved && disconnect == listed && !spacingChanged) return false;
    CStaticsScope statics(doc);
    // The segments or edges at the node must not cross others at the new place.
    const double oldY = node->x, oldZ = node->y;
    CObList merge;
    bool crossing = false;
    // This is a trial move: the crossing test looks at the edges as they lie, so the node has to
    // stand at its new place. It goes back before the undo scope opens, so that the step begins
    // with the unmoved model.
    node->SetCoord(y, z, 0.0);
    for (POSITION pos = node->GetEdgeList()->GetHeadPosition(); pos;)
      if (auto* e = dynamic_cast<CEdge*>(node->GetEdgeList()->GetNext(pos))) {
        // A result of 1 refuses the move. A result of 2 allows it, and the edge is collected for
        // FixEdges once the node has really moved.
        const int meet = TvlSegmentCrossing(comp, e);
        if (meet == 1)
          crossing = true;
        else if (meet == 2)
          merge.AddTail(e);
      }
    node->SetCoord(oldY, oldZ, 0.0);
    if (crossing) {
      Message(kTextNodeIntersects);
      continue;
    }
    CUndoScope undo(doc);
    node->SetCoord(y, z, 0.0);
    if (disconnect)
      doc->AddNode(node, nullptr);
    else if (shared && !massive)
      shared->RemoveNode(node);
    if (spacingChanged) node->SetSNodSpace(spacing, true);
    // The selection and the view's temporary nodes are cleared before FixEdges works on the edges,
    // so that neither still refers to them.
    doc->RemoveSelected(nullptr, nullptr);
    if (view) view->ResetTmpNodes();
    if (!merge.IsEmpty()) comp->FixEdges(&merge);
    undo.Commit();
    doc->SetModifiedFlag(TRUE);
    comp->ResetParam();
    // The mesh spacing follows the edges while the mesh is sized automatically; a spacing set
    // by the user stays.
    if (!massive || massive->m_bAutoMeshSize) comp->Update(true, false);
    Redraw(view);
    return true;
  }
}

// All nodes get the same offset, so the dialog starts without coordinates. Spacing and list
// membership are set for each node on its own, and the edit is one undo step.
void CDockingWnd::EditNodeList(CObList* nodes) {
  auto [frame, doc, view, comp] = Target();
  if (!comp) return;
  auto* massive = DYNAMIC_DOWNCAST(CTvlMassive, comp);
  CString label;
  const double f = LengthUnit(label);
  NODELIST* shared = doc->m_pNodes;
  int listedCount = 0, count = 0;
  for (POSITION pos = nodes->GetHeadPosition(); pos;) {
    auto* n = DYNAMIC_DOWNCAST(CSNode, nodes->GetNext(pos));
    if (!n) continue;
    ++count;
    if (shared && shared->Find(n) != -1) ++listedCount;
  }
  CDlgEditNode d;
  d.m_bOffsetMode = true;
  d.m_strUnitY = d.m_strUnitZ = d.m_strUnitSpacing = label;
  d.m_dUnitFactor = f;
  d.m_nDisconnect = listedCount > 0 ? 1 : 0;
  // With 2 of 5 nodes listed the box is undetermined; with 0 or 5 it shows a definite state. It is
  // left undetermined to keep each node's own membership.
  d.m_nUndetermined = listedCount > 0 && listedCount < count ? 1 : 0;
  d.m_dSpacing = massive ? 0.0 : -1.0;
  if (massive) d.m_nSpacingReadOnly = massive->m_bAutoMeshSize ? 1 : 0;
  if (RunEditNode(d, window()) != IDOK) return;
  const double dy = d.m_dY / f, dz = d.m_dZ / f;
  // An entered spacing (not 0, which means no change) goes to every node.
  const double spacing = massive ? d.m_dSpacing / f : 0.0;
  // The read-only flag is asked again here, so no spacing is stored while the mesh is sized
  // automatically.
  const bool setSpacing = massive && d.m_nSpacingReadOnly == 0 && spacing > 0.0;
  const bool setList = d.BoxState() != CDlgEditNode::kIndeterminate;
  CStaticsScope statics(doc);
  CUndoScope undo(doc);
  CObList merge;
  if (dy != 0.0 || dz != 0.0) {
    // Every node is moved before the first crossing test. An edge between two selected nodes would
    // otherwise be judged with one end still at its old place.
    for (POSITION pos = nodes->GetHeadPosition(); pos;)
      if (auto* n = DYNAMIC_DOWNCAST(CSNode, nodes->GetNext(pos))) n->Translate(dy, dz, 0.0);
    bool crossing = false;
    for (POSITION pos = nodes->GetHeadPosition(); pos && !crossing;) {
      auto* n = DYNAMIC_DOWNCAST(CSNode, nodes->GetNext(pos));
      if (!n) continue;
      for (POSITION ep = n->GetEdgeList()->GetHeadPosition(); ep && !crossing;)
        if (auto* e = dynamic_cast<CEdge*>(n->GetEdgeList()->GetNext(ep))) crossing = TvlSegmentCrossing(comp, e) == 1;
    }
    if (crossing) {
      // Refused: the nodes go back, nothing else changes and the document stays as it was.
      for (POSITION pos = nodes->GetHeadPosition(); pos;)
        if (auto* n = DYNAMIC_DOWNCAST(CSNode, nodes->GetNext(pos))) n->Translate(-dy, -dz, 0.0);
      // Here the step was opened before the move, so it is dropped at once, before the message box
      // waits for the user.
      undo.Drop();
      Message(kTextNodeIntersects);
      return;
    }
    for (POSITION pos = nodes->GetHeadPosition(); pos;) {
      auto* n = DYNAMIC_DOWNCAST(CSNode, nodes->GetNext(pos));
      if (!n) continue;
      for (POSITION ep = n->GetEdgeList()->GetHeadPosition(); ep;) {
        auto* e = dynamic_cast<CEdge*>(n->GetEdgeList()->GetNext(ep));
        // An edge between two selected nodes is reached from both ends, and the search in the list
        // keeps it from being added twice.
        if (e && !merge.Find(e) && TvlSegmentCrossing(comp, e) == 2) merge.AddTail(e);
      }
    }
  }
  // An offset has already been applied at this point and counts as a change by itself; the loop
  // adds changes of spacing and of list membership.
  bool changed = dy != 0.0 || dz != 0.0;
  for (POSITION pos = nodes->GetHeadPosition(); pos;) {
    auto* n = DYNAMIC_DOWNCAST(CSNode, nodes->GetNext(pos));
    if (!n) continue;
    if (setSpacing && !ApproxEqual(spacing, n->GetSNodSpace(), 100.0)) {
      n->SetSNodSpace(spacing, true);
      changed = true;
    }
    if (!setList) continue;
    const bool listed = shared && shared->Find(n) != -1;
    if (d.m_nDisconnect && !listed) {
      doc->AddNode(n, nullptr);
      changed = true;
    } else if (!d.m_nDisconnect && listed && shared && !massive) {
      shared->RemoveNode(n);
      changed = true;
    }
  }
  if (!changed) return;
  // These calls empty the view's own selection, which is why EditViewSelection passes a copied
  // list and not the selection itself.
  if (view) {
    view->ResetTmpNodes();
    if (view->GetInterfHandler()) view->GetInterfHandler()->RemoveSelected(nullptr);
  }
  doc->RemoveSelected(nullptr, nullptr);
  if (!merge.IsEmpty()) comp->FixEdges(&merge);
  undo.Commit();
  doc->SetModifiedFlag(TRUE);
  comp->ResetParam();
  Redraw(view);
}

int CDockingWnd::EditSelectedObject() {
  const QList<QTreeWidgetItem*> selected = m_pObjects->selectedItems();
  // Of several selected items the first one is edited.
  return EditItem(selected.isEmpty() ? nullptr : selected.first());
}

// The result tells the caller about materials: a negative value asks for them, and 0 means that
// nothing is left to do. A material at position k gives -(k + 1), so the third one, k = 2, gives
// -3. The Materials label gives -1, as does the first material.
int CDockingWnd::EditItem(QTreeWidgetItem* item) {
  switch (KindOf(item)) {
    case ItemKind::MaterialsLabel:
      return -1;
    case ItemKind::ForcesGroup:
    case ItemKind::Force:
      EditForces();
      return 0;
    case ItemKind::Material:
    case ItemKind::MaterialProperty: {
      const int k = MaterialPosition(item);
      return k >= 0 ? -(k + 1) : 0;
    }
    default:
      break;
  }
  // Null for labels and for an item whose object is no longer in the compound, so an outdated item
  // opens no editor.
  CObject* ob = ItemToObject(item);
  if (!ob) return 0;
  if (DYNAMIC_DOWNCAST(CTvlThinWalled, ob))
    EditCompound();
  else if (DYNAMIC_DOWNCAST(CTvlMSect, ob) || DYNAMIC_DOWNCAST(CTvlThSect, ob))
    EditSection(ob);
  else if (DYNAMIC_DOWNCAST(CThWSeg, ob))
    EditSegment(ob);
  else if (DYNAMIC_DOWNCAST(CSNode, ob))
    EditNode(ob);
  return 0;
}

// One kind of object is edited at a time: sections come first, then segments in a thin-walled
// view, then nodes. With sections and nodes both selected, the nodes are left out.
void CDockingWnd::EditViewSelection() {
  auto [frame, doc, view, comp] = Target();
  if (!comp || !view || !view->GetInterfHandler()) return;
  const CTvlSelection* sel = view->GetInterfHandler();
  // Copies: the editors clear the view's selection.
  auto copy = [](const CObList* from, CObList& to) {
    if (from)
      for (POSITION pos = from->GetHeadPosition(); pos;) to.AddTail(from->GetNext(pos));
  };
  CObList sections, nodes, edges;
  copy(sel->GetSelList(kSelSections), sections);
  copy(sel->GetSelList(2), nodes);
  copy(sel->GetSelList(4), edges);
  const bool thin = dynamic_cast<CThModelView*>(view) != nullptr;
  if (!sections.IsEmpty()) {
    // A single object is passed itself and not as a list of one, because the editors choose their
    // dialog by the type they receive.
    if (sections.GetCount() == 1) {
      EditSection(sections.GetHead());
    } else if (thin) {
      // Several sections: all their segments at once.
      CObList segments;
      for (POSITION pos = sections.GetHeadPosition(); pos;)
        if (auto* s = DYNAMIC_DOWNCAST(CTvlThSect, sections.GetNext(pos)))
          s->ForEachSegment([&](CThWSeg* seg) { segments.AddTail(seg); });
      EditSegment(&segments);
    } else {
      EditSection(&sections);
    }
  } else if (thin && !edges.IsEmpty()) {
    if (edges.GetCount() == 1)
      EditSegment(edges.GetHead());
    else
      EditSegment(&edges);
  } else if (!nodes.IsEmpty()) {
    if (nodes.GetCount() == 1)
      EditNode(nodes.GetHead());
    else
      EditNode(&nodes);
  }
  RebuildObjectTree();
}

// Returns true when the new name was stored. The tree is rebuilt after a refusal too, since the
// item still shows the typed text.
bool CDockingWnd::ApplyLabelEdit(QTreeWidgetItem* item, const CString& text) {
  const ItemKind kind = KindOf(item);
  if (kind != ItemKind::Compound && kind != ItemKind::Section && kind != ItemKind::Segment) return false;
  auto [frame, doc, view, comp] = Target();
  CObject* ob = ItemToObject(item);
  // The tree may show another compound than that of the active document. The item then does not
  // belong to the document the undo step would be opened for.
  if (!comp || !ob || comp != m_pSectComp) {
    RebuildObjectTree();
    return false;
  }
  CString current;
  if (kind == ItemKind::Compound)
    current = comp->GetName();
  else if (auto* seg = DYNAMIC_DOWNCAST(CThWSeg, ob))
    current = seg->GetName();
  else if (auto* g = DYNAMIC_DOWNCAST(CGraph, ob))
    current = g->GetName();
  const CString name = Trimmed(text);
  const char* refusal = nullptr;
  if (name.IsEmpty())
    refusal = kTextEnterName;
  else if (name != current && comp->GetObjectFromString(name))
    refusal = kTextNameUsed;
  if (refusal || name == current) {
    // The old name comes back (after the edit has finished with the item).
    QMetaObject::invokeMethod(
        this, [this] { RebuildObjectTree(); }, Qt::QueuedConnection);
    if (refusal) Message(refusal);
    return false;
  }
  {
    // The inner block ends both scopes before the document is marked and redrawn.
    CStaticsScope statics(doc);
    CUndoScope undo(doc);
    if (kind == ItemKind::Compound)
      comp->SetName(name);
    else if (auto* seg = DYNAMIC_DOWNCAST(CThWSeg, ob))
      seg->SetName(name);
    else if (auto* g = DYNAMIC_DOWNCAST(CGraph, ob))
      g->SetName(name);
    undo.Commit();
  }
  // A rename keeps the results.
  doc->m_bModified = TRUE;
  Redraw(view);
  // Rebuilding clears the tree and deletes this item, so it has to wait until the item's editor
  // has closed.
  QMetaObject::invokeMethod(
      this, [this] { RebuildObjectTree(); }, Qt::QueuedConnection);
  return true;
}
