// The "Objects" tab of the manager window: the compound of the active document as a tree, the
// mapping of its items onto the model (by the items' data, never by their texts) and of its
// selection onto the active modelling view's, and back.
#include <QTreeWidget>
#include <functional>

#include "dialogs/ddx.h"
#include "dimconv/slots.h"
#include "doc/param_units.h"
#include "doc/tarveldoc.h"
#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"
#include "shell/childframe.h"
#include "shell/managerwnd.h"
#include "shell/ui_service.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"
#include "views/mmodelview.h"
#include "views/thmodelview.h"

namespace {

using Kind = CDockingWnd::ItemKind;
constexpr int kObjectRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1;

const char* const kMaterialsLabel = "Materials";
const char* const kNodesLabel = "Nodes";
const char* const kInnerLabel = "Internal sections";
const char* const kForcesLabel = "Cross-sectional forces";

QTreeWidgetItem* Item(QTreeWidgetItem* parent, const CString& text, Kind kind, const void* object) {
  auto* item = new QTreeWidgetItem(parent, QStringList(FromCp1252(text)));
  // The address is stored as a plain number. The item does not own the object and is not told when
  // it goes away, so ItemToObject checks the address before handing it out.
  item->setData(0, kObjectRole, QVariant::fromValue((quintptr)object));
  item->setData(0, kKindRole, (int)kind);
  // Only names can be edited in place.
  if (kind == Kind::Compound || kind == Kind::Section || kind == Kind::Segment)
    item->setFlags(item->flags() | Qt::ItemIsEditable);
  return item;
}

CObject* StoredObject(const QTreeWidgetItem* item) {
  // An item without a stored address, such as a force, reads as 0 and gives null.
  return item ? reinterpret_cast<CObject*>(item->data(0, kObjectRole).value<quintptr>()) : nullptr;
}

// A number in the display settings of a slot: "%.*e", "%.*f" or "%.*g" with its decimals.
CString SlotNumber(double value, const CUnitSettings& units, int slot) {
  // For the value 1234.5, fixed format with 1 decimal gives 1234.5 and exponent format with 2
  // decimals gives 1.23e+03. In the remaining case the number of decimals counts significant
  // digits.
  const int format = units.Format(slot), decimals = units.Decimals(slot);
  const char* f = format == kFormatE ? "%.*e" : format == kFormatF ? "%.*f" : "%.*g";
  return TvlFormat(f, decimals, value);
}

// Every object of the compound the tree may stand for.
void CollectArea(CSectArea* area, std::function<void(CObject*)>& add) {
  // The area comes first, then its nodes, then the inner areas in the same way. Its edges are not
  // reported, as the tree has no items for them.
  add(area);
  for (POSITION pos = area->GetHeadPosition(); pos;) add(area->CObList::GetNext(pos));
  if (CObList* inner = area->GetInnerSects())
    for (POSITION pos = inner->GetHeadPosition(); pos;)
      if (auto* sub = dynamic_cast<CSectArea*>(inner->GetNext(pos))) CollectArea(sub, add);
}

// The object is compared by address and never read, so the pointer may be one whose object has
// been deleted. That is what makes it possible to test an old tree item.
bool CompoundHolds(CCrSectComp* comp, const CObject* object) {
  if (!comp || !object) return false;
  if (object == comp) return true;
  bool found = false;
  // Once set, found stays set. The two outer loops stop on it, while the walk through a single
  // section runs to its end.
  std::function<void(CObject*)> add = [&](CObject* o) { found = found || o == object; };
  for (POSITION pos = comp->GetMaterialList()->GetHeadPosition(); pos && !found;)
    add(comp->GetMaterialList()->GetNext(pos));
  for (POSITION pos = comp->GetHeadPosition(); pos && !found;) {
    CSection* sect = comp->GetNext(pos);
    if (auto* area = dynamic_cast<CSectArea*>(sect)) {
      CollectArea(area, add);
      continue;
    }
    add(sect);
    for (POSITION np = sect->GetHeadPosition(); np;) add(sect->CObList::GetNext(np));
    sect->ForEachEdge([&](CEdge* e) { add(e); });
  }
  return found;
}

void AddMassiveSection(QTreeWidgetItem* parent, CTvlMSect* sect) {
  QTreeWidgetItem* item = Item(parent, sect->GetName(), Kind::Section, sect);
  CMaterial* m = sect->GetMaterial();
  // A section without a material still gets this child, blank and of kind None, so the Nodes label
  // is the second child in either case.
  Item(item, m ? m->GetName() : CString(), m ? Kind::Material : Kind::None, m);
  QTreeWidgetItem* nodes = Item(item, kNodesLabel, Kind::NodesLabel, sect);
  for (POSITION pos = sect->GetHeadPosition(); pos;) {
    auto* n = static_cast<CSNode*>(sect->CObList::GetNext(pos));
    Item(nodes, TvlFormat("%u", (unsigned)n->GetID()), Kind::Node, n);
  }
  if (CObList* inner = sect->GetInnerSects()) {
    // The label stores the section as well, but its kind keeps it from being taken for the section
    // when the selection is shown.
    QTreeWidgetItem* label = Item(item, kInnerLabel, Kind::InnerLabel, sect);
    for (POSITION pos = inner->GetHeadPosition(); pos;)
      if (auto* sub = dynamic_cast<CTvlMSect*>(inner->GetNext(pos))) AddMassiveSection(label, sub);
  }
}

// Each segment gets three children: first node, second node and material, with a blank item for a
// missing one. A node shared by segments has an item under each of them, so several items can
// stand for one object.
void AddThinSection(QTreeWidgetItem* parent, CSection* sect) {
  QTreeWidgetItem* item = Item(parent, sect->GetName(), Kind::Section, sect);
  // Each segment once, in the turn of its first node.
  sect->ForEachEdge([&](CEdge* e) {
    auto* seg = dynamic_cast<CThWSeg*>(e);
    if (!seg) return;
    QTreeWidgetItem* s = Item(item, seg->GetName(), Kind::Segment, seg);
    for (CSNode* n : {seg->GetNode1(), seg->GetNode2()})
      Item(s, n ? TvlFormat("%u", (unsigned)n->GetID()) : CString(), n ? Kind::Node : Kind::None, n);
    CMaterial* m = seg->GetMaterial();
    Item(s, m ? m->GetName() : CString(), m ? Kind::Material : Kind::None, m);
  });
}

// Each property is a row with its value as a child. Both carry the material itself, so an item at
// either level leads back to it.
void AddMaterial(QTreeWidgetItem* parent, CMaterial* m, const CUnitSettings& units) {
  QTreeWidgetItem* item = Item(parent, m->GetName(), Kind::Material, m);
  const int eUnit = units.Unit(kSlotModulus);
  const double fE = units.Factor(kQuantityStress, eUnit);
  const CString eLabel = units.Label(kQuantityStress, eUnit);
  const double nu = m->GetNu();
  const double g = m->GetEffModOfShear();
  // The density uses fixed units, entry 1 of both quantities, and the labels in the row below use
  // the same entries. The moduli follow the unit chosen in the settings.
  const double rho = m->GetRho() * units.Factor(kQuantityPerVolume, 1) * units.Factor(kQuantityMass, 1);
  const std::pair<const char*, CString> rows[] = {
      {"Modulus of Elastity (E)", SlotNumber(m->GetModOfElast() * fE, units, kSlotModulus) + " " + eLabel},
      {"Modulus of Shear (G)", SlotNumber(g * fE, units, kSlotModulus) + " " + eLabel},
      {"Poisson's Ratio (Nu)", DdxFieldText(nu)},
      {"Mass Density (Rho)", SlotNumber(rho, units, kSlotMassDensity) + " " + units.Label(kQuantityMass, 1) +
                                 units.Label(kQuantityPerVolume, 1)},
      {"Number of associated elements", TvlFormat("%u", (unsigned)m->GetElemCount())},
      {"Red color", TvlFormat("%1.3f%%", m->GetRed() * 100.0)},
      {"Green color", TvlFormat("%1.3f%%", m->GetGreen() * 100.0)},
      {"Blue color", TvlFormat("%1.3f%%", m->GetBlue() * 100.0)},
  };
  for (const auto& [label, value] : rows) {
    QTreeWidgetItem* row = Item(item, label, Kind::MaterialProperty, m);
    Item(row, value, Kind::MaterialProperty, m);
  }
}

void AddForces(QTreeWidget* tree, CCrSectComp* comp, bool bThin, const CUnitSettings& units) {
  // The group stands at the top level beside the compound and stores no object, so ItemToObject
  // gives null for it and for its rows.
  auto* group = new QTreeWidgetItem(tree, QStringList(kForcesLabel));
  group->setData(0, kKindRole, (int)Kind::ForcesGroup);
  struct Row {
    const char* label;
    double (*value)(CCrSectComp&, CString&, const CUnitSettings&);
    int slot;
    bool thinOnly;
  };
  const Row rows[] = {
      {"Axial force = ", GetDispAxialForce, kSlotForce, false},
      {"Y-shear = ", GetDispShearY, kSlotForce, false},
      {"Z-shear = ", GetDispShearZ, kSlotForce, false},
      {"Y-Moment = ", GetDispMomentY, kSlotMoment, false},
      {"Z-Moment = ", GetDispMomentZ, kSlotMoment, false},
      {"Torsion = ", GetDispTorsion, kSlotMoment, false},
      {"Warping-Moment = ", GetDispWarpingMoment, kSlotMoment, true},
      {"Bi-Moment = ", GetDispBimoment, kSlotBimoment, true},
  };
  for (const Row& r : rows) {
    // Warping moment and bi-moment are left out for a massive compound.
    if (r.thinOnly && !bThin) continue;
    CString unit;
    // The call also fills in the unit, so it has to come before the text is put together.
    const double v = r.value(*comp, unit, units);
    auto* item = new QTreeWidgetItem(
        group, QStringList(FromCp1252(CString(r.label) + SlotNumber(v, units, r.slot) + " " + unit)));
    item->setData(0, kKindRole, (int)Kind::Force);
  }
}

// Puts the object at the head of the list unless it is there already.
void AddHead(CObList& list, CObject* object) {
  if (!list.Find(object)) list.AddHead(object);
}

// The list is made on the heap because it is passed on to the view's Select methods, and the
// callers here do not delete it. The objects in it are not copied.
CObList* Handed(CObList& from) {
  auto* list = new CObList(10);
  for (POSITION pos = from.GetHeadPosition(); pos;) list->AddTail(from.GetNext(pos));
  return list;
}

}  // namespace

CDockingWnd::ItemKind CDockingWnd::KindOf(const QTreeWidgetItem* item) {
  return item ? (ItemKind)item->data(0, kKindRole).toInt() : ItemKind::None;
}

// Labels give null even when they store a section. For the other kinds the stored address has to
// be found in the compound the tree shows, which costs a walk through the model on each call.
CObject* CDockingWnd::ItemToObject(const QTreeWidgetItem* item) const {
  auto* comp = dynamic_cast<CCrSectComp*>(m_pSectComp);
  switch (KindOf(item)) {
    case ItemKind::Compound:
    case ItemKind::Section:
    case ItemKind::Segment:
    case ItemKind::Node:
    case ItemKind::Material:
    case ItemKind::MaterialProperty: {
      CObject* object = StoredObject(item);
      return CompoundHolds(comp, object) ? object : nullptr;
    }
    default:
      return nullptr;
  }
}

// Gives the place in the compound's material list, counted from 0, or -1 if there is none. The
// Materials label gives 0, the same as the first material. A property row counts as its material.
int CDockingWnd::MaterialPosition(const QTreeWidgetItem* item) const {
  if (KindOf(item) == ItemKind::MaterialsLabel) return 0;
  const ItemKind kind = KindOf(item);
  if (kind != ItemKind::Material && kind != ItemKind::MaterialProperty) return -1;
  auto* comp = dynamic_cast<CCrSectComp*>(m_pSectComp);
  CObject* m = ItemToObject(item);
  if (!comp || !m) return -1;
  int k = 0;
  for (POSITION pos = comp->GetMaterialList()->GetHeadPosition(); pos; ++k)
    if (comp->GetMaterialList()->GetNext(pos) == m) return k;
  return -1;
}

void CDockingWnd::RebuildObjectTree() {
  ++m_nObjectRebuilds;
  // The flag marks changes of the tree that do not come from the user. The earlier value is put
  // back instead of false, so a call from within another synchronised step does not end that
  // step's protection.
  const bool syncing = m_bSyncing;
  m_bSyncing = true;
  // This deletes every item, so no item pointer may be kept across a rebuild.
  m_pObjects->clear();
  auto* comp = dynamic_cast<CCrSectComp*>(m_pSectComp);
  if (!m_pSectComp) {
    m_bSyncing = syncing;
    return;
  }
  const CUnitSettings units = CUnitSettings::Current();
  auto* root = new QTreeWidgetItem(m_pObjects, QStringList(FromCp1252(m_pSectComp->GetName())));
  root->setData(0, kObjectRole, QVariant::fromValue((quintptr)m_pSectComp));
  root->setData(0, kKindRole, (int)ItemKind::Compound);
  // The name of a massive compound cannot be edited in place. The root is built by hand because
  // Item needs a parent item.
  if (DYNAMIC_DOWNCAST(CTvlThinWalled, m_pSectComp)) root->setFlags(root->flags() | Qt::ItemIsEditable);
  const bool massive = DYNAMIC_DOWNCAST(CTvlMassive, m_pSectComp) != nullptr;
  for (POSITION pos = m_pSectComp->GetHeadPosition(); pos;) {
    CObject* ob = m_pSectComp->CObList::GetNext(pos);
    if (auto* ms = DYNAMIC_DOWNCAST(CTvlMSect, ob); ms && massive)
      AddMassiveSection(root, ms);
    else if (auto* sect = dynamic_cast<CSection*>(ob))
      AddThinSection(root, sect);
  }
  root->setExpanded(true);
  if (comp) {
    auto* materials = new QTreeWidgetItem(m_pObjects, QStringList(kMaterialsLabel));
    materials->setData(0, kKindRole, (int)ItemKind::MaterialsLabel);
    for (POSITION pos = comp->GetMaterialList()->GetHeadPosition(); pos;)
      if (auto* m = dynamic_cast<CMaterial*>(comp->GetMaterialList()->GetNext(pos))) AddMaterial(materials, m, units);
    materials->setExpanded(true);
    AddForces(m_pObjects, comp, !massive, units);
  }
  m_bSyncing = syncing;
  // Clearing the tree has lost its selection, so it is taken again from the view.
  ShowViewSelection();
}

// The model's objects are collected by kind first and one kind is then passed on: sections before
// nodes, and nodes before segments in a thin-walled view.
void CDockingWnd::OnSelChangedObjects() {
  auto [frame, doc, view, comp] = Target();
  if (!comp || !view) return;
  CObList sections, nodes, segments;
  const QList<QTreeWidgetItem*> selected = m_pObjects->selectedItems();
  // The tree's selection replaces the view's whole selection.
  CTvlSelection* handler = view->GetInterfHandler();
  if (auto* mview = dynamic_cast<CMModelView*>(view)) {
    CSectArea* lastOuter = nullptr;
    for (QTreeWidgetItem* item : selected) {
      CObject* ob = ItemToObject(item);
      if (auto* s = DYNAMIC_DOWNCAST(CTvlMSect, ob)) {
        if (sections.Find(s)) continue;
        // Sections of one outer section only: the first one met decides.
        if (!sections.IsEmpty() && s->GetOuterSect() != lastOuter) continue;
        lastOuter = s->GetOuterSect();
        sections.AddHead(s);
      } else if (auto* n = DYNAMIC_DOWNCAST(CSNode, ob); n && KindOf(item) == ItemKind::Node) {
        AddHead(nodes, n);
      }
    }
    // In the massive view an empty tree selection clears the view's too: the old one is removed
    // here and SelectNodes gets null below.
    if (handler) handler->RemoveSelected(nullptr);
    if (!sections.IsEmpty())
      mview->SelectSections(Handed(sections));
    else if (!nodes.IsEmpty())
      mview->SelectNodes(Handed(nodes));
    else
      mview->SelectNodes(nullptr);
  } else if (dynamic_cast<CThModelView*>(view)) {
    for (QTreeWidgetItem* item : selected) {
      CObject* ob = ItemToObject(item);
      if (KindOf(item) == ItemKind::Compound && ob) {
        // The compound stands for all its sections.
        sections.RemoveAll();
        for (POSITION pos = comp->GetHeadPosition(); pos;) sections.AddHead(comp->GetNext(pos));
      } else if (KindOf(item) == ItemKind::Section && ob) {
        AddHead(sections, ob);
      } else if (KindOf(item) == ItemKind::Node && ob) {
        AddHead(nodes, ob);
      } else if (KindOf(item) == ItemKind::Segment && ob) {
        AddHead(segments, ob);
      }
    }
    // Here an empty tree selection leaves the view's as it is, and the method returns without a
    // redraw.
    if (handler && (!sections.IsEmpty() || !nodes.IsEmpty() || !segments.IsEmpty())) handler->RemoveSelected(nullptr);
    if (!sections.IsEmpty())
      view->SelectSections(Handed(sections));
    else if (!nodes.IsEmpty())
      view->SelectNodes(Handed(nodes));
    else if (!segments.IsEmpty())
      view->SelectEdges(Handed(segments));
    else
      return;
  } else {
    return;
  }
  view->Host().InvalidateList();
  view->Host().Invalidate(true);
}

void CDockingWnd::ShowViewSelection() {
  auto [frame, doc, view, comp] = Target();
  // If the tree shows another compound than the active document's, its selection is left
  // untouched.
  if (!comp || !view || comp != m_pSectComp || !view->GetInterfHandler()) return;
  const CTvlSelection* sel = view->GetInterfHandler();
  const bool syncing = m_bSyncing;
  m_bSyncing = true;
  m_pObjects->clearSelection();
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
    const ItemKind kind = KindOf(item);
    // The kind has to be tested as well: the Nodes and Internal sections labels store their
    // section's address and would light up together with it.
    if ((kind == ItemKind::Section || kind == ItemKind::Segment || kind == ItemKind::Node) &&
        sel->IsSelected(StoredObject(item)))
      item->setSelected(true);
    for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
  };
  for (int i = 0; i < m_pObjects->topLevelItemCount(); ++i) walk(m_pObjects->topLevelItem(i));
  m_bSyncing = syncing;
}

// Each step is guarded by the one before, so later members are null once one is missing. A
// document can have a compound without an active modelling view, so callers that need the view
// test it separately. The result describes the moment of the call and should be fetched again for
// each action.
CDockingWnd::CEditTarget CDockingWnd::Target() const {
  CEditTarget t;
  t.frame = m_findActiveFrame ? m_findActiveFrame() : nullptr;
  t.doc = t.frame ? t.frame->GetDocument() : nullptr;
  t.comp = t.doc ? t.doc->GetCrSectComp() : nullptr;
  t.view = t.frame && t.frame->GetActiveView() ? t.frame->GetActiveView()->ModelLogic() : nullptr;
  return t;
}
