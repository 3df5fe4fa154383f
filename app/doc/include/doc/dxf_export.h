#pragma once
// DXF export of the section geometry (ASCII Drawing Interchange Format): a HEADER section with
// the drawing extents and limits from the model's coordinate range and an ENTITIES section
// whose entities the compound writes itself (CCrSectComp::DrawDXF). The section's y is the
// drawing's X (group code 10), its z the drawing's Y (group code 20), in mm as stored. Every
// line ends with CR LF; numbers are printed with "%lf" in the "C" locale.
#include "doc/export.h"
#include "mfc/mfc.h"

class CCrSectComp;

// The HEADER section and the opening of the ENTITIES section: $EXTMIN and $EXTMAX with a Z of
// 0.0, $LIMMIN and $LIMMAX two-dimensional.
TVLDOC_API CString FormatDxfHeader(double minY, double minZ, double maxY, double maxZ);
// The end of the ENTITIES section and of the file.
TVLDOC_API CString FormatDxfTrailer();

// The whole drawing of the compound into file at its position: header with the compound's
// extents (0.0 four times for an empty compound), the compound's entities, trailer.
TVLDOC_API void WriteDxf(CCrSectComp& comp, CFile& file);

// Writes the drawing of the compound as the file path (replacing a file of that name only
// once the drawing is complete). False with message when the model's extents are not finite
// numbers or the file cannot be written.
TVLDOC_API bool ExportDxf(CCrSectComp& comp, const CString& path, CString& message);

// The name of the file for a typed name: ".dxf" appended when the name has no extension.
TVLDOC_API CString DxfFileName(const CString& typed);
