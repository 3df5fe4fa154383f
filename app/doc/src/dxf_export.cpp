// DXF export: header, section frame and the compound's entities.
#include "doc/dxf_export.h"

#include <cmath>

#include "mfc/safefile.h"
#include "profilelib/crsectcomp.h"

// DXF text is pairs of lines, a group code and then its value. The ENTITIES section is left open
// here for the entities that follow; FormatDxfTrailer closes it and ends the file.
CString FormatDxfHeader(double minY, double minZ, double maxY, double maxZ) {
  CString text = "0\r\nSECTION\r\n2\r\nHEADER\r\n";
  text.AppendFormat("9\r\n$EXTMIN\r\n10\r\n%lf\r\n20\r\n%lf\r\n30\r\n0.0\r\n", minY, minZ);
  text.AppendFormat("9\r\n$EXTMAX\r\n10\r\n%lf\r\n20\r\n%lf\r\n30\r\n0.0\r\n", maxY, maxZ);
  text.AppendFormat("9\r\n$LIMMIN\r\n10\r\n%lf\r\n20\r\n%lf\r\n", minY, minZ);
  text.AppendFormat("9\r\n$LIMMAX\r\n10\r\n%lf\r\n20\r\n%lf\r\n", maxY, maxZ);
  text += "0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nENTITIES\r\n";
  return text;
}

CString FormatDxfTrailer() { return "0\r\nENDSEC\r\n0\r\nEOF\r\n"; }

namespace {
void Put(CFile& file, const CString& text) { file.Write(text.GetString(), (UINT)text.GetLength()); }
}  // namespace

void WriteDxf(CCrSectComp& comp, CFile& file) {
  double maxY = 0.0, maxZ = 0.0, minY = 0.0, minZ = 0.0;
  comp.GetMaxMinCoord(maxY, maxZ, minY, minZ);
  Put(file, FormatDxfHeader(minY, minZ, maxY, maxZ));
  comp.DrawDXF(&file);
  Put(file, FormatDxfTrailer());
}

bool ExportDxf(CCrSectComp& comp, const CString& path, CString& message) {
  message.Empty();
  double maxY = 0.0, maxZ = 0.0, minY = 0.0, minZ = 0.0;
  comp.GetMaxMinCoord(maxY, maxZ, minY, minZ);
  for (double v : {maxY, maxZ, minY, minZ}) {
    // The header prints these with %lf, which would put "inf" or "nan" where a DXF reader expects
    // a number.
    if (!std::isfinite(v)) {
      message = "The drawing was not exported: the model holds coordinates that are not finite numbers.";
      return false;
    }
  }
  // The drawing is made in memory and written in one piece.
  CMemFile memory;
  // An exception while drawing leaves here before the target path has been touched.
  WriteDxf(comp, memory);
  const std::vector<BYTE>& bytes = memory.GetData();
  return WriteFileSafely(path, std::string(bytes.begin(), bytes.end()), message);
}

CString DxfFileName(const CString& typed) {
  const int slash = typed.ReverseFind('/');
  const int dot = typed.ReverseFind('.');
  // The dot must lie in the file name and not be its first character. "/a.b/plan" has its last dot
  // at 2 and slash at 4, so it gets ".dxf"; "plan.txt" stays unchanged.
  return dot > slash + 1 ? typed : typed + ".dxf";
}
