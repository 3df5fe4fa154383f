// CMeshOrganizer (femcells/meshorganizer.h).
#include "femcells/meshorganizer.h"

#include <algorithm>

IMPLEMENT_SERIAL(CMeshOrganizer, CObList, 1)

namespace {

// Nodes written by the running InsertNodes walk (see InsertNodes).
CNodeSet& WrittenNodes() {
  static CNodeSet written;
  return written;
}

template <class SET>
void AddElementNodes(const CMeshOrganizer& org, SET& nodes) {
  for (POSITION p = org.GetHeadPosition(); p;) {
    const CElement* e = static_cast<const CElement*>(org.GetNext(p));
    for (POSITION np = e->GetHeadPosition(); np;) nodes.insert(static_cast<const CSNode*>(e->CObList::GetNext(np)));
  }
}

// CNodeSet under the name the walk above uses.
struct NodeSetInserter {
  CNodeSet& set;
  void insert(const CSNode* node) { set.Insert(node); }
};

}  // namespace

CMeshOrganizer::~CMeshOrganizer() { DeleteElements(); }

namespace {

void Fetch(const void* p, size_t bytes) {
  const char* c = static_cast<const char*>(p);
  for (size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(c + offset);
}

// One step of asking ahead for what deleting an element reads (over a large mesh these reads
// miss the cache; asked for early, they overlap with the deletions before): the element
// itself, then its node list, then its nodes, then the nodes' owner and edge lists, each
// step one element nearer to its deletion than the step before.
void FetchForDeletion(const CElement* e, int step) {
  if (!e) return;
  switch (step) {
    case 0:
      Fetch(e, sizeof(CElement));
      return;
    case 1:
      __builtin_prefetch(e->CObList::GetHeadPosition());
      return;
    default:
      for (POSITION np = e->CObList::GetHeadPosition(); np;) {
        const auto* n = static_cast<const CSNode*>(e->CObList::GetNext(np));
        if (!n) continue;
        if (step == 2) {
          Fetch(n, sizeof(CSNode));
        } else {
          if (const CObList* owners = n->GetGraphList()) __builtin_prefetch(owners->GetHeadPosition());
          __builtin_prefetch(n->GetEdgeList()->GetHeadPosition());
        }
      }
  }
}

}  // namespace

void CMeshOrganizer::DeleteElements() {
  while (!IsEmpty()) {
    // The elements after the head: the next one gets its nodes' lists, the fourth its object.
    POSITION ahead = GetHeadPosition();
    GetNext(ahead);
    for (int step = 3; step >= 0 && ahead; --step) FetchForDeletion(static_cast<const CElement*>(GetNext(ahead)), step);
    delete static_cast<CElement*>(RemoveHead());
  }
}

void CMeshOrganizer::AddElement(CElement* pElement) {
  if (pElement) AddTail(pElement);
}

CElement* CMeshOrganizer::GetHeadElement() const { return IsEmpty() ? nullptr : static_cast<CElement*>(GetHead()); }

void CMeshOrganizer::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << (UINT)GetCount();
    for (POSITION pos = GetHeadPosition(); pos;) ar.WriteObject(GetNext(pos));
    return;
  }
  UINT n = 0;
  ar >> n;
  ar.CheckCount(n, 2);
  for (UINT i = 0; i < n; ++i) {
    // Each element becomes this organizer's own: never a back-reference, never null.
    CObject* pOb = ar.ReadOwnedObject(RUNTIME_CLASS(CElement));
    if (!pOb) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    AddTail(pOb);
  }
}

void CMeshOrganizer::CalibStress(const double* values, bool bMinimum, int n) {
  if (!values) return;
  n = std::clamp(n, 0, kElementStressKinds);
  for (int k = 0; k < n; ++k) {
    CElement::m_strMinStress[k] = values[k];
    if (!bMinimum) CElement::m_strMaxStress[k] = values[k];
  }
}

void CMeshOrganizer::InsertFE(long* conn, int& pos, int /*nFirst*/, int /*nLast*/) {
  if (!conn) return;
  for (POSITION p = GetHeadPosition(); p;) {
    const CElement* e = static_cast<const CElement*>(GetNext(p));
    for (POSITION np = e->GetHeadPosition(); np;)
      conn[pos++] = (long)static_cast<const CSNode*>(e->CObList::GetNext(np))->GetID();
  }
}

void CMeshOrganizer::InsertNodes(long* ids, double (*coords)[2], int& pos, int /*nFirst*/, int /*nLast*/) {
  CNodeSet& written = WrittenNodes();
  if (pos == 0) written.Clear();
  written.Reserve(written.Size() + 2 * (size_t)GetCount() + 16);
  for (POSITION p = GetHeadPosition(); p;) {
    const CElement* e = static_cast<const CElement*>(GetNext(p));
    for (POSITION np = e->GetHeadPosition(); np;) {
      const CSNode* n = static_cast<const CSNode*>(e->CObList::GetNext(np));
      if (!written.Insert(n)) continue;
      if (ids) ids[pos] = (long)n->GetID();
      if (coords) {
        coords[pos][0] = n->x;
        coords[pos][1] = n->y;
      }
      ++pos;
    }
  }
}

void CMeshOrganizer::CollectNodes(std::unordered_set<const CSNode*>& nodes) const {
  // Six-node triangles bring about two new nodes each: room for them without rehashing.
  nodes.reserve(nodes.size() + 2 * (size_t)GetCount() + 16);
  AddElementNodes(*this, nodes);
}

void CMeshOrganizer::CollectNodes(CNodeSet& nodes) const {
  nodes.Reserve(nodes.Size() + 2 * (size_t)GetCount() + 16);
  NodeSetInserter inserter{nodes};
  AddElementNodes(*this, inserter);
}
