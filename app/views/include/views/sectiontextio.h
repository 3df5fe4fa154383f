#pragma once
// Section text import and export of the modelling views. The import reads every section block
// of a file into the view's clipboard (massive areas that meet share their boundary nodes, a
// repeated block is dropped) and pastes it with the ordinary paste step, shifted by the
// offsets; the export writes every section of the model. The file and scale dialogs are the
// shell's: these operations take the chosen file and the values in mm.
#include "mfc/mfc.h"

// Commands "Import section" and "Export Section".
constexpr UINT ID_IMPORT_SECTION = 32801;
constexpr UINT ID_EXPORT_SECTION = 32803;

class CMModelView;
class CThModelView;
class CTarvelView;

// Scales of the horizontal and vertical coordinates and of the segment width, and the offsets
// of the paste (mm), as the scale-and-offset dialog gives them after the unit conversion.
struct CSectTextScale {
  double m_dScaleY = 1.0;
  double m_dScaleZ = 1.0;
  double m_dScaleWidth = 1.0;
  double m_dOffsetY = 0.0;
  double m_dOffsetZ = 0.0;
};

// The keywords of the section text: "§Section", "§End" and the comment marker "#".
void SectionTextKeywords(CStringArray& keys);

// Most sections one import reads: a larger file is refused with a message before anything is
// pasted. The thin-walled paste compares every pasted segment with every segment of the model
// for crossings, so its bound is lower.
constexpr int kMaxImportAreas = 100000;
constexpr int kMaxImportThinSections = 5000;

// Reads the blocks from the file's start; the number of sections read into the clipboard.
// When none is read the clipboard and the edit state stay as they were, no paste mode starts
// and a message names the file (pszName) and the first fault of a malformed block; faults of a
// block after good ones go to the log. Otherwise the clipboard is replaced by the sections
// read, its reference point is the origin, and the paste runs at the offset point.
int ImportSectionText(CMModelView& view, CFile& file, const CSectTextScale& scale, const CString& name);
int ImportSectionText(CThModelView& view, CFile& file, const CSectTextScale& scale, const CString& name);

// Writes every section of the model to the file at path: into a temporary file beside it that
// then replaces it, so that a failed export leaves no partial file (and an existing file as it
// was); the file gets the permissions a new file gets. False, with a message naming the file
// (shown: its name for the user, the path when empty), when it cannot be written.
bool ExportSectionText(CTarvelView& view, const CString& path, const CSectTextScale& scale,
                       const CString& shown = CString());
