// The section text of massive areas (massive/areatext.h).
#include "massive/areatext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "elastlib/material.h"
#include "massive/outlinecheck.h"
#include "massive/tvlmsect.h"
#include "mfc/format.h"
#include "netgeom/netgeom.h"
#include "netgeom/textcoords.h"

namespace tvlmass {

namespace {

constexpr size_t kMaxLineBytes = 64 * 1024;
const char kInner[] = "INNER";
const char kVoid[] = "VOID";
const char kMaterial[] = "MATERIAL";

CString Keyword(const CStringArray& keys, int i) { return SectionTextKeyword(keys, i); }

struct Scales {
  double v[3] = {1.0, 1.0, 1.0};
};
Scales ScalesOf(const double* pDblOpt, int nDblOpt) {
  Scales s;
  for (int i = 0; pDblOpt && i < 3 && i < nDblOpt; ++i) s.v[i] = pDblOpt[i];
  return s;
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
  int line = 0;                          // of the block: where the ring begins
  const CMaterial* described = nullptr;  // by its material line (owned by the block's parser)
  std::vector<CTextPoint> points;
};

// The material line of an area: "MATERIAL rho E G nu alphaT red green blue opacity name".
constexpr int kMaterialNumbers = 9;

void WriteMaterial(const CSectArea& area, CArchive& ar) {
  const CMaterial* m = area.GetMaterial();
  if (!m) return;
  ar.WriteString(TvlFormat("%s %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %s\r\n", kMaterial, m->GetRho(),
                           m->GetModOfElast(), m->GetModOfShear(), m->GetNu(), m->GetThermExp(), m->GetRed(),
                           m->GetGreen(), m->GetBlue(), m->GetSat(), m->GetName().GetString()));
}
// Seventeen significant digits: every coordinate reads back as the same double.
void WriteRing(const CGraph& g, CArchive& ar, const Scales& s) {
  for (POSITION pos = g.GetHeadPosition(); pos;) {
    auto* n = static_cast<const CSNode*>(g.GetNext(pos));
    ar.WriteString(TvlFormat("%24.16e   %24.16e   %24.16e\r\n", n->x * s.v[0], n->y * s.v[1], n->z * s.v[2]));
  }
}
void WriteInner(const CSectArea& area, CArchive& ar, const Scales& s, int depth) {
  CObList* subs = area.GetInnerSects();
  if (!subs || depth > kMaxAreaTextDepth) return;
  for (POSITION pos = subs->GetHeadPosition(); pos;) {
    auto* sub = static_cast<CSectArea*>(subs->GetNext(pos));
    ar.WriteString(TvlFormat("%s %d%s\r\n", kInner, depth, sub->IsVoid() ? " VOID" : ""));
    WriteMaterial(*sub, ar);
    WriteRing(*sub, ar, s);
    WriteInner(*sub, ar, s, depth + 1);
  }
}

// The lines of one block, read before anything is made: its rings and the materials that its
// material lines describe.
class BlockParser {
 public:
  BlockParser(const CSectionTextKeys& keys, const Scales& scales) : m_keys(keys), m_scales(scales) {}
  ~BlockParser() {
    for (CMaterial* m : m_materials) delete m;
  }
  BlockParser(const BlockParser&) = delete;
  BlockParser& operator=(const BlockParser&) = delete;

  // Reads up to the end line; false (Why, Line) when the block is malformed.
  bool Parse(CFileLineReader& reader) {
    std::string raw;
    bool tooLong = false;
    bool ended = m_keys.end.IsEmpty();
    while (m_why.IsEmpty() && reader.Next(raw, tooLong)) {
      ++m_line;
      if (tooLong) {
        m_why = "the line is too long";
        break;
      }
      const CString line = SectionTextLine(raw, m_keys.marker);
      if (line.IsEmpty()) continue;
      if (!m_keys.end.IsEmpty() && line.Find(m_keys.end.GetString()) == 0) {
        ended = true;
        break;
      }
      const std::vector<std::string> words = Words(line);
      if (words.empty()) continue;  // separators only
      if (words[0] == kInner)
        ParseInner(words);
      else if (words[0] == kMaterial)
        ParseMaterial(raw, words);
      else
        ParsePoint(words);
    }
    if (m_why.IsEmpty() && !ended) m_why = "the block has no end line (the file is cut short)";
    return m_why.IsEmpty();
  }

  // The outline check of the rings as they would be made; false (Why, Line of the ring).
  bool CheckShapes() {
    std::vector<OutlineRing> rings(m_rings.size());
    std::vector<int> last((size_t)kMaxAreaTextDepth + 2, -1);
    for (size_t i = 0; i < m_rings.size(); ++i) {
      const Ring& r = m_rings[i];
      rings[i].outer = r.depth == 0 ? -1 : last[(size_t)r.depth - 1];
      last[(size_t)r.depth] = (int)i;
      rings[i].points.reserve(r.points.size());
      for (const CTextPoint& p : r.points) rings[i].points.push_back({p.v[0], p.v[1]});
    }
    const OutlineFault f = CheckOutlines(rings);
    if (!f) return true;
    m_why = f.why;
    if (f.ring >= 0) m_line = m_rings[(size_t)f.ring].line;
    return false;
  }

  const CString& Why() const { return m_why; }
  int Line() const { return m_line; }
  const std::vector<Ring>& Rings() const { return m_rings; }

 private:
  void ParseInner(const std::vector<std::string>& words) {
    int depth = 0;
    if (words.size() < 2 ||
        std::from_chars(words[1].data(), words[1].data() + words[1].size(), depth).ec != std::errc()) {
      m_why = "an inner section without its depth";
      return;
    }
    // Its outer section: the block's area or the last inner section one level up.
    const int outerDepth = m_rings.back().depth;
    if (depth < 1 || depth > outerDepth + 1 || depth > kMaxAreaTextDepth) {
      m_why = "an inner section without an outer section at its depth";
      return;
    }
    Ring r;
    r.depth = depth;
    r.isVoid = words.size() > 2 && words[2] == kVoid;
    r.line = m_line;
    m_rings.push_back(r);
  }

  void ParseMaterial(const std::string& raw, const std::vector<std::string>& words) {
    double v[kMaterialNumbers] = {};
    if (words.size() < (size_t)kMaterialNumbers + 2) {
      m_why = "a material line needs nine numbers and a name";
      return;
    }
    for (int i = 0; i < kMaterialNumbers; ++i)
      if (!TextCoordToDouble(words[(size_t)i + 1], v[i])) {
        m_why = "a number is out of range";
        return;
      }
    // The name as written: the line without its comment, behind the keyword and the numbers.
    CString text(raw.c_str());
    if (!m_keys.marker.IsEmpty())
      if (const int cut = text.Find(m_keys.marker.GetString()); cut >= 0) text = text.Left(cut);
    text.Trim();
    for (int w = 0; w <= kMaterialNumbers; ++w) {
      int gap = 0;
      while (gap < text.GetLength() && !std::strchr(" \t,;", text[gap])) ++gap;
      text = text.Mid(gap);
      text.TrimLeft(" \t,;");
    }
    auto* m = new CMaterial(text, v[0], v[1], v[2], v[3], v[4]);
    m->SetColor(v[5], v[6], v[7]);
    m->SetSat(v[8]);
    m_materials.push_back(m);
    // The material of that name is the holes' one: the ring is a hole as if marked so, and it
    // is written back marked.
    if (m->GetName() == kVoid) m_rings.back().isVoid = true;
    m_rings.back().described = m;
  }

  void ParsePoint(const std::vector<std::string>& words) {
    if (words.size() < 2) {
      m_why.Format("%d number, at least 2 needed", (int)words.size());
      return;
    }
    CTextPoint p;
    for (size_t c = 0; c < 3 && c < words.size(); ++c)
      if (!TextCoordToDouble(words[c], p.v[c])) {
        m_why = "a number is out of range";
        return;
      }
    if (++m_points > (size_t)kMaxAreaTextLines) {
      m_why = "the block holds too many lines";
      return;
    }
    for (int c = 0; c < 3; ++c) p.v[c] *= m_scales.v[c];
    // What the document's loader would refuse is refused here.
    if (!CSNode::IsModelCoordinate(p.v[0], p.v[1], p.v[2])) {
      m_why.Format("a coordinate is out of range (beyond %g mm)", CSNode::kLargestCoordinate);
      return;
    }
    Ring& r = m_rings.back();
    if (r.points.empty() && r.depth == 0) r.line = m_line;
    r.points.push_back(p);
  }

  const CSectionTextKeys& m_keys;
  const Scales& m_scales;
  std::vector<Ring> m_rings = std::vector<Ring>(1);
  std::vector<CMaterial*> m_materials;
  size_t m_points = 0;
  int m_line = 0;
  CString m_why;
};

// The material of a ring: a hole's; without a material line (or without a list to keep it in)
// the given one; else the list's material of that name and those properties, added to the
// list when it has none.
CMaterial* MaterialOf(const Ring& r, CObList* pMaterials, CMaterial* pMaterial, CMaterial* pVoid) {
  if (r.isVoid) return pVoid;
  if (!r.described || !pMaterials) return pMaterial;
  for (POSITION pos = pMaterials->GetHeadPosition(); pos;) {
    auto* m = static_cast<CMaterial*>(pMaterials->GetNext(pos));
    if (m->GetName() == r.described->GetName() && m->SameProperties(*r.described)) return m;
  }
  CMaterial* m = r.described->Copy();
  pMaterials->AddTail(m);
  return m;
}

// The areas: the block's one, then each inner section inside the last one a level up.
int MakeAreas(CTvlMSect& area, const std::vector<Ring>& rings, CObList* pMaterials, CMaterial* pMaterial,
              CMaterial* pVoid) {
  int made = 0;
  std::vector<CSectArea*> chain = {&area};
  auto fill = [&](CSectArea& a, const Ring& r) {
    std::vector<CSNode*> nodes;
    nodes.reserve(r.points.size());
    for (const CTextPoint& p : r.points) nodes.push_back(a.NewNode(p.v[0], p.v[1], p.v[2]));
    // The nodes are listed already: the edges are made directly (ConnectNodes would look each
    // end up in the outline again).
    for (size_t i = 0; i < nodes.size(); ++i) {
      CSNode* from = nodes[i];
      CSNode* to = nodes[(i + 1) % nodes.size()];
      if (!CGraph::GetComEdge(from, to)) a.CreateEdge(from, to);
    }
    made += (int)nodes.size();
  };
  area.SetMaterial(MaterialOf(rings[0], pMaterials, pMaterial, pVoid));
  fill(area, rings[0]);
  area.Validate();
  for (size_t i = 1; i < rings.size(); ++i) {
    const Ring& r = rings[i];
    auto* sub = new CTvlMSect;
    sub->SetMaterial(MaterialOf(r, pMaterials, pMaterial, pVoid));
    sub->SetNumberedName("Polygon (%u)");
    fill(*sub, r);
    sub->Validate();
    chain.resize((size_t)r.depth);
    chain.back()->InsertSubSect(sub);
    chain.push_back(sub);
  }
  return made;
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
  WriteMaterial(area, ar);
  WriteRing(area, ar, s);
  WriteInner(area, ar, s, 1);
  const CString end = Keyword(keyWords, 1);
  if (!end.IsEmpty()) ar.WriteString(end + "\r\n");
  ar.Close();
}

int ReadAreaText(CTvlMSect& area, ASCII_SETTING& setting, const double* pDblOpt, int nDblOpt, CMaterial* pMaterial,
                 CMaterial* pVoid, CStringArray* errors, CObList* pMaterials) {
  if (!setting.m_pKeyWords || !setting.m_pFile) return 0;
  CFile& file = *setting.m_pFile;
  const Scales s = ScalesOf(pDblOpt, nDblOpt);
  const CSectionTextKeys keys = SectionTextReadKeys(*setting.m_pKeyWords);
  if (keys.start.IsEmpty()) return 0;
  const ULONGLONG from = file.GetPosition();
  CFileLineReader reader(file, kMaxLineBytes);
  auto place = [&]() { file.Seek((LONGLONG)std::min(from + reader.Consumed(), file.GetLength()), CFile::begin); };
  // Behind the start keyword line.
  std::string raw;
  bool tooLong = false, found = false;
  // Only a line that holds the keyword's first character can start a block; a NUL byte is no
  // text, and no block follows it.
  while (!found && reader.SkipToLineWith(keys.start[0], true) && reader.Next(raw, tooLong))
    found = !tooLong && SectionTextLine(raw, keys.marker).Find(keys.start.GetString()) == 0;
  if (!found) {
    place();
    return 0;
  }
  BlockParser block(keys, s);
  const bool ok = block.Parse(reader) && block.CheckShapes();
  place();
  if (!ok) {
    if (errors) {
      CString text;
      text.Format("\tSection text error - line %d of the block: %s \r\n", block.Line(), block.Why().GetString());
      errors->Add(text);
    }
    return 0;
  }
  return MakeAreas(area, block.Rings(), pMaterials, pMaterial, pVoid);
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
