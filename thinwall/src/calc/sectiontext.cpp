// The section text format (thinwall/calc/sectiontext.h).
#include "thinwall/calc/sectiontext.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "mfc/format.h"
#include "netgeom/netgeom.h"
#include "netgeom/textcoords.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthsect.h"

namespace tvlthin {

namespace {

// Longest line of a block that is read; a longer one is an error.
constexpr size_t kMaxLineBytes = 64 * 1024;

CString Keyword(const CStringArray& keys, int i) { return i < keys.GetSize() ? keys[i] : CString(); }

// "§" in UTF-8 becomes the code-page byte.
void NormaliseSection(CString& s) { s.Replace("\xC2\xA7", "\xA7"); }

void AddError(CStringArray* errors, const CString& text) {
  if (errors) errors->Add(text);
}

// Options of both directions.
struct TextOptions {
  bool hasOpt0 = false;
  int opt0 = 1;
  int dim = 2;
  double scale[3] = {1.0, 1.0, 1.0};
  int nScales = 0;
  double thicknessScale = 1.0;
};

TextOptions Options(const int* pIntOpt, int nIntOpt, const double* pDblOpt, int nDblOpt) {
  TextOptions o;
  if (pIntOpt && nIntOpt > 0) {
    o.hasOpt0 = true;
    o.opt0 = pIntOpt[0];
  }
  if (pIntOpt && nIntOpt > 1) o.dim = pIntOpt[1];
  o.nScales = pDblOpt ? std::max(0, nDblOpt) : 0;
  for (int i = 0; i < 3 && i < o.nScales; ++i) o.scale[i] = pDblOpt[i];
  if (o.nScales > 3) o.thicknessScale = pDblOpt[3];
  return o;
}

// Coordinates of a node for the dimension (1: x; 2: x, y; 3: x, y, z).
int Columns(int dim) { return dim == 1 ? 1 : dim == 3 ? 3 : 2; }

bool IsSegmentDim(int dim) { return dim >= 1 && dim <= 3; }

CString NodePart(const CSNode* n, const TextOptions& o) {
  const double v[3] = {n->x * o.scale[0], n->y * o.scale[1], n->z * o.scale[2]};
  CString part = TvlFormat("%15.4e", v[0]);
  for (int c = 1; c < Columns(o.dim); ++c) part += TvlFormat("   %15.4e", v[c]);
  return part;
}

// One line of the block: one or two points and the thickness when given.
struct Record {
  CTextPoint a, b;
  bool segment = false;
  bool hasThickness = false;
  double thickness = 0.0;
};

}  // namespace

void ExportSectionText(CTvlThSect& section, CFile& file, CStringArray& keyWords, const int* pIntOpt, int nIntOpt,
                       const double* pDblOpt, int nDblOpt) {
  // Options; option 0 given as 0 appends.
  TextOptions o = Options(pIntOpt, nIntOpt, pDblOpt, nDblOpt);
  if (o.nScales <= 3) o.thicknessScale = o.dim == 1 ? o.scale[1] : o.dim == 2 ? o.scale[2] : 1.0;
  if (o.hasOpt0 && o.opt0 == 0) file.Seek(0, CFile::end);
  CArchive ar(&file, CArchive::store, 4096);
  // Start keyword line.
  CString start = Keyword(keyWords, 0);
  if (!start.IsEmpty() && start.Find("\r\n") < 0) start += "\r\n";
  if (!start.IsEmpty()) ar.WriteString(start);
  // Comment line with the section name.
  const CString marker = Keyword(keyWords, 2);
  if (!marker.IsEmpty()) ar.WriteString(TvlFormat("%s %s\r\n", marker.GetString(), section.GetName().GetString()));
  // One line per segment, written at its start node; or one line per node.
  for (POSITION pos = section.GetHeadPosition(); pos;) {
    CSNode* node = static_cast<CSNode*>(section.CObList::GetNext(pos));
    if (node->GetGraph() != &section) continue;
    if (!IsSegmentDim(o.dim)) {
      ar.WriteString(
          TvlFormat("%15.4e   %15.4e   %15.4e\r\n", node->x * o.scale[0], node->y * o.scale[1], node->z * o.scale[2]));
      continue;
    }
    const CString startPart = NodePart(node, o);
    for (POSITION ep = node->GetEdgeList()->GetHeadPosition(); ep;) {
      CThWSeg* seg = DYNAMIC_DOWNCAST(CThWSeg, node->GetEdgeList()->GetNext(ep));
      if (!seg || seg->GetNode1() != node || !seg->GetNode2() || seg->GetNode2() == node) continue;
      CString line = startPart + NodePart(seg->GetNode2(), o);
      line += TvlFormat("   %15.4e\r\n", seg->GetHeight() * o.thicknessScale);
      ar.WriteString(line);
    }
  }
  // End keyword line.
  CString end = Keyword(keyWords, 1);
  if (!end.IsEmpty()) {
    if (end.Find("\r\n") < 0) end += "\r\n";
    ar.WriteString(end);
  }
  // The file stays open.
  ar.Close();
}

int ReadSectionText(CTvlThSect& section, ASCII_SETTING& setting, const int* pIntOpt, int nIntOpt, const double* pDblOpt,
                    int nDblOpt, CStringArray* errors) {
  if (!setting.m_pKeyWords || !setting.m_pFile) return 0;
  CFile& file = *setting.m_pFile;
  // Options and keywords in upper case.
  const TextOptions o = Options(pIntOpt, nIntOpt, pDblOpt, nDblOpt);
  CString startKey = Keyword(*setting.m_pKeyWords, 0), endKey = Keyword(*setting.m_pKeyWords, 1),
          marker = Keyword(*setting.m_pKeyWords, 2);
  for (CString* k : {&startKey, &endKey, &marker}) {
    NormaliseSection(*k);
    k->MakeUpper();
  }
  endKey.Trim();
  // Behind the start keyword line.
  const BOOL keep = o.opt0 != 0;
  if (!SeekTo(startKey, file, marker.IsEmpty() ? nullptr : marker.GetString(), keep)) return 0;
  const ULONGLONG blockStart = file.GetPosition();
  // The lines of the block, parsed before anything is made.
  std::vector<Record> records;
  bool failed = false;
  auto fail = [&](int lineNo, const char* why) {
    CString text;
    text.Format("\tSection text error - line %d of the block: %s \r\n", lineNo, why);
    AddError(errors, text);
    failed = true;
  };
  CFileLineReader reader(file, kMaxLineBytes);
  std::string raw;
  bool tooLong = false;
  int lineNo = 0;
  const int cols = IsSegmentDim(o.dim) ? Columns(o.dim) : 3;
  while (!failed && reader.Next(raw, tooLong)) {
    ++lineNo;
    CString line(raw);
    NormaliseSection(line);
    line.MakeUpper();
    if (!marker.IsEmpty()) {
      const int cut = line.Find(marker.GetString());
      if (cut >= 0) line = line.Left(cut);
    }
    line.Trim();
    if (line.IsEmpty()) continue;
    if (!endKey.IsEmpty() && line.Find(endKey.GetString()) >= 0) break;
    if (tooLong) {
      fail(lineNo, "the line is too long");
      break;
    }
    // The numbers of the line, one after the other.
    std::vector<double> numbers;
    int pos = 0;
    CString text;
    while (CVirtMat::ReadNumber(pos, line, text)) {
      double v = 0.0;
      if (!TextCoordToDouble(std::string_view(text.GetString(), (size_t)text.GetLength()), v)) {
        fail(lineNo, "a number is out of range");
        break;
      }
      numbers.push_back(v);
      if (numbers.size() > 16) break;  // the rest of a long line is not needed
    }
    if (failed) break;
    if (numbers.empty()) continue;  // a line without numbers adds nothing
    Record rec;
    const size_t need = IsSegmentDim(o.dim) ? 2 * (size_t)cols : 3;
    if (numbers.size() < need) {
      CString why;
      why.Format("%d numbers, at least %d needed", (int)numbers.size(), (int)need);
      fail(lineNo, why.GetString());
      break;
    }
    for (int c = 0; c < cols; ++c) rec.a.v[c] = numbers[(size_t)c];
    if (IsSegmentDim(o.dim)) {
      rec.segment = true;
      for (int c = 0; c < cols; ++c) rec.b.v[c] = numbers[(size_t)(cols + c)];
      if (numbers.size() > need) {
        rec.hasThickness = true;
        rec.thickness = numbers[need] * o.thicknessScale;
      }
      if (rec.a.SameAs(rec.b)) {
        fail(lineNo, "the segment has no length");
        break;
      }
    }
    if (records.size() >= (size_t)kMaxSectionTextLines) {
      fail(lineNo, "the block holds too many lines");
      break;
    }
    records.push_back(rec);
  }
  const ULONGLONG consumed = reader.Consumed();
  // File position: behind the lines read, or back where the block began.
  auto place = [&]() {
    ULONGLONG to = keep ? blockStart + consumed : blockStart;
    to = std::min(to, file.GetLength());
    file.Seek((LONGLONG)to, CFile::begin);
  };
  if (failed) {
    place();
    return 0;
  }
  // Nodes and segments; points on the same place are one node, a segment listed twice is
  // one segment.
  std::vector<CSNode*> made;
  std::multimap<double, CSNode*> byX;
  auto nodeAt = [&](const CTextPoint& p) -> CSNode* {
    const double tol = CGraph::kOverlapFactor * DBL_EPSILON * std::max(1.0, std::fabs(p.v[0])) * 2.0;
    for (auto it = byX.lower_bound(p.v[0] - tol); it != byX.end() && it->first <= p.v[0] + tol; ++it) {
      const CSNode* n = it->second;
      if (SameTextCoord(n->x, p.v[0]) && SameTextCoord(n->y, p.v[1]) && SameTextCoord(n->z, p.v[2])) return it->second;
    }
    CSNode* n = new CSNode();
    n->SetCoord(p.v[0], p.v[1], p.v[2]);
    section.NewNode(n);
    made.push_back(n);
    byX.emplace(p.v[0], n);
    return n;
  };
  for (const Record& rec : records) {
    CSNode* a = nodeAt(rec.a);
    if (!rec.segment) continue;
    CSNode* b = nodeAt(rec.b);
    if (a == b || CGraph::GetComEdge(a, b)) continue;
    CThWSeg* seg = new CThWSeg(a, b, nullptr, 0.0);
    if (rec.hasThickness) seg->SetHeight(rec.thickness);
  }
  // The new nodes in the section's units.
  for (CSNode* n : made) n->SetCoord(n->x * o.scale[0], n->y * o.scale[1], n->z * o.scale[2]);
  place();
  // The section's node count.
  return section.GetNodeCount();
}

}  // namespace tvlthin
