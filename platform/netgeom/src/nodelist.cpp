// NODELIST: the ordered list of linked nodes.
#include <algorithm>
#include <unordered_set>

#include "netgeom/nodelist.h"
#include "netgeom/snode.h"

CSNode* NODELIST::GetAt(int index) const {
  if (index < 0 || index >= (int)m_nodes.size()) return nullptr;
  return m_nodes[index];
}

int NODELIST::Find(const CSNode* node) const {
  if (!node || !m_listed.count(node)) return -1;
  auto it = std::find(m_nodes.begin(), m_nodes.end(), node);
  return it == m_nodes.end() ? -1 : (int)(it - m_nodes.begin());
}

int NODELIST::AddNode(CSNode* node) {
  if (!node) return -1;
  const int index = Find(node);
  if (index >= 0) return index;
  m_nodes.push_back(node);
  m_listed.insert(node);
  return (int)m_nodes.size() - 1;
}

bool NODELIST::RemoveNode(const CSNode* node) {
  const int index = Find(node);
  if (index < 0) return false;
  m_nodes.erase(m_nodes.begin() + index);
  m_listed.erase(node);
  return true;
}

int NODELIST::RemoveNodes(const std::unordered_set<const CSNode*>& nodes) {
  const size_t before = m_nodes.size();
  std::erase_if(m_nodes, [&](const CSNode* n) { return nodes.count(n) && m_listed.erase(n); });
  return (int)(before - m_nodes.size());
}

int NODELIST::GetCommonNodes(const CGraph* graph, CObList& result) const {
  int count = 0;
  for (CSNode* node : m_nodes) {
    if (node->IsInGraph(graph)) {
      result.AddTail(node);
      ++count;
    }
  }
  return count;
}

void NODELIST::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << (int)m_nodes.size();
    for (CSNode* node : m_nodes) ar.WriteObject(node);
    return;
  }
  int count = 0;
  ar >> count;
  if (count < 0) {
    CString why;
    why.Format("a node list with the count %d", count);
    AfxThrowArchiveRefusal(CArchiveException::genericException, why, ar.m_strFileName);
  }
  ar.CheckCount(count, 2);
  // Loading appends; the set of listed nodes keeps the duplicate test linear for long lists.
  for (int i = 0; i < count; ++i) {
    auto* node = static_cast<CSNode*>(ar.ReadObject(RUNTIME_CLASS(CSNode)));
    if (node && ar.IsLastObjectNew()) {
      // The list names nodes of the sections stored before it: a node first met here belongs
      // to nothing and marks a damaged file.
      const CString why = "a node list that names " + node->RecordText() + ", which no section holds";
      delete node;
      AfxThrowArchiveRefusal(CArchiveException::badIndex, why, ar.m_strFileName);
    }
    // A listed node must be a node of a section: one that no graph lists, or that an axis, an
    // edge or a compound holds, would be freed behind the list's back.
    if (node && (node->GetGraphCount() == 0 || node->IsHeld()))
      AfxThrowArchiveRefusal(CArchiveException::badIndex,
                             "a node list that names " + node->RecordText() + ", which is no node of a section",
                             ar.m_strFileName);
    if (node && m_listed.insert(node).second) m_nodes.push_back(node);
  }
}
