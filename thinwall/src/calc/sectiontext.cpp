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

CString Keyword(const CStringArray& keys, int i) { return SectionTextKeyword(keys, i); }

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

namespace {

// The lines of one block, parsed before anything is made.
class RecordParser {
 public:
  explicit RecordParser(const TextOptions& o) : m_o(o), m_cols(IsSegmentDim(o.dim) ? Columns(o.dim) : 3) {}

  // Every line up to the end keyword; false (Why, Line) at the first malformed one.
  bool Parse(CFileLineReader& reader, const CSectionTextKeys& keys) {
    std::string raw;
    bool tooLong = false;
    while (m_why.IsEmpty() && reader.Next(raw, tooLong)) {
      ++m_line;
      const CString line = SectionTextLine(raw, keys.marker);
      if (line.IsEmpty()) continue;
      if (!keys.end.IsEmpty() && line.Find(keys.end.GetString()) >= 0) break;
      if (tooLong) {
        m_why = "the line is too long";
        break;
      }
      ParseLine(line);
    }
    return m_why.IsEmpty();
  }

  const std::vector<Record>& Records() const { return m_records; }
  const CString& Why() const { return m_why; }
  int Line() const { return m_line; }

 private:
  // The numbers of the line, one after the other (the rest of a long line is not needed).
  bool Numbers(const CString& line, std::vector<double>& numbers) {
    int pos = 0;
    CString text;
    while (CVirtMat::ReadNumber(pos, line, text)) {
      double v = 0.0;
      if (!TextCoordToDouble(std::string_view(text.GetString(), (size_t)text.GetLength()), v)) {
        m_why = "a number is out of range";
        return false;
      }
      numbers.push_back(v);
      if (numbers.size() > 16) break;
    }
    return true;
  }

  // What the document's loader would refuse is refused here.
  bool Storable(const CTextPoint& p) {
    if (CSNode::IsModelCoordinate(p.v[0] * m_o.scale[0], p.v[1] * m_o.scale[1], p.v[2] * m_o.scale[2])) return true;
    m_why.Format("a coordinate is out of range (beyond %g mm)", CSNode::kLargestCoordinate);
    return false;
  }

  void ParseLine(const CString& line) {
    std::vector<double> numbers;
    if (!Numbers(line, numbers) || numbers.empty()) return;  // a line without numbers adds nothing
    const size_t need = IsSegmentDim(m_o.dim) ? 2 * (size_t)m_cols : 3;
    if (numbers.size() < need) {
      m_why.Format("%d numbers, at least %d needed", (int)numbers.size(), (int)need);
      return;
    }
    Record rec;
    for (int c = 0; c < m_cols; ++c) rec.a.v[c] = numbers[(size_t)c];
    if (!Storable(rec.a)) return;
    if (IsSegmentDim(m_o.dim)) {
      rec.segment = true;
      for (int c = 0; c < m_cols; ++c) rec.b.v[c] = numbers[(size_t)(m_cols + c)];
      if (!Storable(rec.b)) return;
      if (numbers.size() > need) {
        rec.hasThickness = true;
        rec.thickness = numbers[need] * m_o.thicknessScale;
        // What the document's loader would refuse is refused here.
        if (!CThWSeg::IsModelThickness(rec.thickness)) {
          m_why.Format("the thickness %.17g is out of range (0 to %.0f mm)", rec.thickness, CThWSeg::kLargestThickness);
          return;
        }
      }
      if (rec.a.SameAs(rec.b)) {
        m_why = "the segment has no length";
        return;
      }
    }
    if (m_records.size() >= (size_t)kMaxSectionTextLines) {
      m_why = "the block holds too many lines";
      return;
    }
    m_records.push_back(rec);
  }

  const TextOptions& m_o;
  const int m_cols;
  std::vector<Record> m_records;
  int m_line = 0;
  CString m_why;
};

// Nodes and segments of the records: points on the same place are one node, a segment listed
// twice is one segment; the new nodes then in the section's units.
void MakeSegments(CTvlThSect& section, const std::vector<Record>& records, const TextOptions& o) {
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
  for (CSNode* n : made) n->SetCoord(n->x * o.scale[0], n->y * o.scale[1], n->z * o.scale[2]);
}

}  // namespace

int ReadSectionText(CTvlThSect& section, ASCII_SETTING& setting, const int* pIntOpt, int nIntOpt, const double* pDblOpt,
                    int nDblOpt, CStringArray* errors) {
  if (!setting.m_pKeyWords || !setting.m_pFile) return 0;
  CFile& file = *setting.m_pFile;
  const TextOptions o = Options(pIntOpt, nIntOpt, pDblOpt, nDblOpt);
  const CSectionTextKeys keys = SectionTextReadKeys(*setting.m_pKeyWords);
  // Behind the start keyword line.
  const BOOL keep = o.opt0 != 0;
  // A NUL byte is no text: no block follows it.
  if (!SeekTo(keys.start, file, keys.marker.IsEmpty() ? nullptr : keys.marker.GetString(), keep, TRUE)) return 0;
  const ULONGLONG blockStart = file.GetPosition();
  CFileLineReader reader(file, kMaxLineBytes);
  RecordParser parser(o);
  const bool ok = parser.Parse(reader, keys);
  // File position: behind the lines read, or back where the block began.
  const ULONGLONG to = std::min(keep ? blockStart + reader.Consumed() : blockStart, file.GetLength());
  if (!ok) {
    CString text;
    text.Format("\tSection text error - line %d of the block: %s \r\n", parser.Line(), parser.Why().GetString());
    AddError(errors, text);
    file.Seek((LONGLONG)to, CFile::begin);
    return 0;
  }
  MakeSegments(section, parser.Records(), o);
  file.Seek((LONGLONG)to, CFile::begin);
  return section.GetNodeCount();
}

}  // namespace tvlthin
