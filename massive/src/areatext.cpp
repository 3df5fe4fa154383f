// The section text of massive areas (massive/areatext.h).
#include "massive/areatext.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "massive/tvlmsect.h"
#include "mfc/format.h"
#include "netgeom/netgeom.h"
#include "netgeom/textcoords.h"

namespace tvlmass {

namespace {

constexpr size_t kMaxLineBytes = 64 * 1024;
const char kInner[] = "INNER";
const char kVoid[] = "VOID";

CString Keyword(const CStringArray& keys, int i) { return i < keys.GetSize() ? keys[i] : CString(); }
void NormaliseSection(CString& s) { s.Replace("\xC2\xA7", "\xA7"); }

struct Scales {
  double v[3] = {1.0, 1.0, 1.0};
};
Scales ScalesOf(const double* pDblOpt, int nDblOpt) {
  Scales s;
  for (int i = 0; pDblOpt && i < 3 && i < nDblOpt; ++i) s.v[i] = pDblOpt[i];
  return s;
}

// The line in upper case without its comment and surrounding blanks.
CString Clean(const std::string& raw, const CString& marker) {
  CString line(raw.c_str());
  NormaliseSection(line);
  line.MakeUpper();
  if (!marker.IsEmpty()) {
    const int cut = line.Find(marker.GetString());
    if (cut >= 0) line = line.Left(cut);
  }
  line.Trim();
  return line;
}

// The blank-separated words of a line.
std::vector<std::string> Words(const CString& line) {
  std::vector<std::string> words;
  std::string w;
  for (const char* p = line.GetString(); *p; ++p) {
    if (*p == ' ' || *p == '\t' || *p == ',' || *p == ';') {
      if (!w.empty()) words.push_back(w);
      w.clear();
    } else {
      w += *p;
    }
  }
  if (!w.empty()) words.push_back(w);
  return words;
}

struct Ring {
  int depth = 0;
  bool isVoid = false;
  std::vector<CTextPoint> points;
};

void WriteRing(const CGraph& g, CArchive& ar, const Scales& s) {
  for (POSITION pos = g.GetHeadPosition(); pos;) {
    auto* n = static_cast<const CSNode*>(g.GetNext(pos));
    ar.WriteString(TvlFormat("%24.15e   %24.15e   %24.15e\r\n", n->x * s.v[0], n->y * s.v[1], n->z * s.v[2]));
  }
}
void WriteInner(const CSectArea& area, CArchive& ar, const Scales& s, int depth) {
  CObList* subs = area.GetInnerSects();
  if (!subs || depth > kMaxAreaTextDepth) return;
  for (POSITION pos = subs->GetHeadPosition(); pos;) {
    auto* sub = static_cast<CSectArea*>(subs->GetNext(pos));
    ar.WriteString(TvlFormat("%s %d%s\r\n", kInner, depth, sub->IsVoid() ? " VOID" : ""));
    WriteRing(*sub, ar, s);
    WriteInner(*sub, ar, s, depth + 1);
  }
}

// A ring is usable when it has at least three points and passes no point twice.
bool RingOk(const Ring& r) {
  if (r.points.size() < 3) return false;
  std::multimap<double, size_t> byX;
  for (size_t i = 0; i < r.points.size(); ++i) {
    const CTextPoint& p = r.points[i];
    const double tol = CGraph::kOverlapFactor * DBL_EPSILON * std::max(1.0, std::fabs(p.v[0])) * 2.0;
    for (auto it = byX.lower_bound(p.v[0] - tol); it != byX.end() && it->first <= p.v[0] + tol; ++it)
      if (r.points[it->second].SameAs(p)) return false;
    byX.emplace(p.v[0], i);
  }
  return true;
}

}  // namespace

void ExportAreaText(const CTvlMSect& area, CFile& file, const CStringArray& keyWords, const double* pDblOpt,
                    int nDblOpt) {
  const Scales s = ScalesOf(pDblOpt, nDblOpt);
  CArchive ar(&file, CArchive::store, 4096);
  CString start = Keyword(keyWords, 0);
  if (!start.IsEmpty()) ar.WriteString(start + "\r\n");
  const CString marker = Keyword(keyWords, 2);
  if (!marker.IsEmpty()) ar.WriteString(TvlFormat("%s %s\r\n", marker.GetString(), area.GetName().GetString()));
  WriteRing(area, ar, s);
  WriteInner(area, ar, s, 1);
  const CString end = Keyword(keyWords, 1);
  if (!end.IsEmpty()) ar.WriteString(end + "\r\n");
  ar.Close();
}

int ReadAreaText(CTvlMSect& area, ASCII_SETTING& setting, const double* pDblOpt, int nDblOpt, CMaterial* pMaterial,
                 CMaterial* pVoid, CStringArray* errors) {
  if (!setting.m_pKeyWords || !setting.m_pFile) return 0;
  CFile& file = *setting.m_pFile;
  const Scales s = ScalesOf(pDblOpt, nDblOpt);
  CString startKey = Keyword(*setting.m_pKeyWords, 0), endKey = Keyword(*setting.m_pKeyWords, 1),
          marker = Keyword(*setting.m_pKeyWords, 2);
  for (CString* k : {&startKey, &endKey, &marker}) {
    NormaliseSection(*k);
    k->MakeUpper();
    k->Trim();
  }
  if (startKey.IsEmpty()) return 0;
  const ULONGLONG from = file.GetPosition();
  CFileLineReader reader(file, kMaxLineBytes);
  std::string raw;
  bool tooLong = false;
  // Behind the start keyword line.
  bool found = false;
  while (!found && reader.Next(raw, tooLong)) found = !tooLong && Clean(raw, marker).Find(startKey.GetString()) == 0;
  auto place = [&]() { file.Seek((LONGLONG)std::min(from + reader.Consumed(), file.GetLength()), CFile::begin); };
  if (!found) {
    place();
    return 0;
  }
  std::vector<Ring> rings(1);
  CString why;
  int lineNo = 0;
  size_t lines = 0;
  bool ended = endKey.IsEmpty();
  while (why.IsEmpty() && reader.Next(raw, tooLong)) {
    ++lineNo;
    if (tooLong) {
      why = "the line is too long";
      break;
    }
    const CString line = Clean(raw, marker);
    if (line.IsEmpty()) continue;
    if (!endKey.IsEmpty() && line.Find(endKey.GetString()) == 0) {
      ended = true;
      break;
    }
    const std::vector<std::string> words = Words(line);
    if (words.empty()) continue;  // separators only
    if (words[0] == kInner) {
      int depth = 0;
      if (words.size() < 2 ||
          std::from_chars(words[1].data(), words[1].data() + words[1].size(), depth).ec != std::errc()) {
        why = "an inner section without its depth";
        break;
      }
      // Its outer section: the block's area or the last inner section one level up.
      const int outerDepth = rings.back().depth;
      if (depth < 1 || depth > outerDepth + 1 || depth > kMaxAreaTextDepth) {
        why = "an inner section without an outer section at its depth";
        break;
      }
      Ring r;
      r.depth = depth;
      r.isVoid = words.size() > 2 && words[2] == kVoid;
      rings.push_back(r);
      continue;
    }
    if (words.size() < 2) {
      why.Format("%d number, at least 2 needed", (int)words.size());
      break;
    }
    CTextPoint p;
    for (size_t c = 0; c < 3 && c < words.size(); ++c)
      if (!TextCoordToDouble(words[c], p.v[c])) {
        why = "a number is out of range";
        break;
      }
    if (!why.IsEmpty()) break;
    if (++lines > (size_t)kMaxAreaTextLines) {
      why = "the block holds too many lines";
      break;
    }
    for (int c = 0; c < 3; ++c) p.v[c] *= s.v[c];
    rings.back().points.push_back(p);
  }
  if (why.IsEmpty() && !ended) why = "the block has no end line (the file is cut short)";
  if (why.IsEmpty())
    for (const Ring& r : rings)
      if (!RingOk(r)) {
        why = r.depth == 0 ? "the outline needs three different points, each once"
                           : "an inner section needs three different points, each once";
        break;
      }
  place();
  if (!why.IsEmpty()) {
    if (errors) {
      CString text;
      text.Format("\tSection text error - line %d of the block: %s \r\n", lineNo, why.GetString());
      errors->Add(text);
    }
    return 0;
  }
  // The areas: the block's one, then each inner section inside the last one a level up.
  int made = 0;
  std::vector<CSectArea*> chain = {&area};
  auto fill = [&](CSectArea& a, const Ring& r) {
    std::vector<CSNode*> nodes;
    for (const CTextPoint& p : r.points) nodes.push_back(a.NewNode(p.v[0], p.v[1], p.v[2]));
    for (size_t i = 0; i + 1 < nodes.size(); ++i) a.ConnectNodes(nodes[i], nodes[i + 1]);
    a.ConnectNodes(nodes.back(), nodes.front());
    made += (int)nodes.size();
  };
  area.SetMaterial(pMaterial);
  fill(area, rings[0]);
  area.Validate();
  for (size_t i = 1; i < rings.size(); ++i) {
    const Ring& r = rings[i];
    auto* sub = new CTvlMSect;
    sub->SetMaterial(r.isVoid ? pVoid : pMaterial);
    sub->SetNumberedName("Polygon (%u)");
    fill(*sub, r);
    sub->Validate();
    chain.resize((size_t)r.depth);
    chain.back()->InsertSubSect(sub);
    chain.push_back(sub);
  }
  return made;
}

}  // namespace tvlmass

void CTvlMSect::ASCIIExportGraph(CFile& file, CStringArray& keyWords, int* pIntOpt, int nIntOpt, double* pDblOpt,
                                 int nDblOpt) {
  (void)pIntOpt;
  (void)nIntOpt;
  tvlmass::ExportAreaText(*this, file, keyWords, pDblOpt, nDblOpt);
}

int CTvlMSect::ASCIIReadGraph(ASCII_SETTING& setting, int* pIntOpt, int nIntOpt, double* pDblOpt, int nDblOpt,
                              CObList* pList) {
  (void)pIntOpt;
  (void)nIntOpt;
  (void)pList;
  if (GetNodeCount() > 0) return 0;
  return tvlmass::ReadAreaText(*this, setting, pDblOpt, nDblOpt, nullptr, nullptr, nullptr);
}
