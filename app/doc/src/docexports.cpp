// The document's export commands: the DXF drawing and the parameter text.
#include <sys/stat.h>

#include "doc/dxf_export.h"
#include "doc/export_params.h"
#include "doc/export_settings.h"
#include "doc/tarveldoc.h"
#include "profilelib/crsectcomp.h"

namespace {

// The folder of a path (without its separator), or empty.
CString FolderOf(const CString& path) {
  int slash = path.ReverseFind('/');
  // A name directly under the root ("/a.tvm", slash at 0) gives an empty folder, just like a name
  // without any slash.
  return slash > 0 ? path.Left(slash) : CString();
}

// True when both paths name one existing file (links and relative names alike).
bool SameFile(const CString& a, const CString& b) {
  struct stat sa, sb;
  // An export target that does not exist yet fails stat and so counts as a different file, which
  // lets a new file through.
  if (a.IsEmpty() || b.IsEmpty() || ::stat(a, &sa) != 0 || ::stat(b, &sb) != 0) return false;
  // Device and inode together identify a file, so two spellings of one path still match.
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

void CTarvelDoc::ProposeExportFile(CTvlSaveFileDialog& dlg, const char* extension) const {
  // Skips the leading dot, so the extension passed in must start with one: ".dxf" becomes "dxf".
  dlg.defaultExtension = CString(extension + 1);
  dlg.fileName = ExportDefaultFileName(GetTitle(), GetSectKind(), extension);
  dlg.initialFolder = FolderOf(m_strPathName);
}

// True tells the caller to stop; the user has then already seen the message. A document without a
// path refuses nothing, because SameFile is false for an empty name.
bool CTarvelDoc::ExportTargetRefused(const CString& path) const {
  if (!SameFile(path, m_strPathName)) return false;
  AfxMessageBox("The export cannot be written over the document's own file " + path + ".\nNothing was written.",
                MB_OK | MB_ICONEXCLAMATION);
  return true;
}

void CTarvelDoc::OnDxfExport() {
  CCrSectComp* comp = GetCrSectComp();
  if (!comp) return;
  CTvlSaveFileDialog dlg;
  ProposeExportFile(dlg, ".dxf");
  dlg.filter = "CAD Drawing Interchange format ( *.dxf )|*.dxf||";
  if (TvlGetDocHost()->RunSaveFileDialog(dlg) != IDOK) return;
  // The refusal check below needs the completed name: "plan" is written as "plan.dxf", so testing
  // the typed text would compare the wrong file.
  const CString path = DxfFileName(dlg.path);
  if (ExportTargetRefused(path)) return;
  CString message;
  if (!ExportDxf(*comp, path, message)) AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

void CTarvelDoc::OnExportParameters() {
  CCrSectComp* comp = GetCrSectComp();
  if (!comp) return;
  CTvlDocHost* host = TvlGetDocHost();
  const TvlSectKind kind = GetSectKind();
  CTvlSaveFileDialog dlg;
  ProposeExportFile(dlg, ".txt");
  dlg.filter = "Text File ( *.txt )|*.txt|All files ( *.* )|*.*||";
  if (host->RunSaveFileDialog(dlg) != IDOK) return;
  if (ExportTargetRefused(dlg.path)) return;
  CParamExportJob job;
  job.kind = kind;
  job.settingsPath = ExportSettingsPath(host->GetSettingsDir(), kind);
  job.fallbackPath = ExportSettingsPath(host->GetAppDir(), kind);
  job.outputPath = dlg.path;
  job.systemDecimalPoint = SystemDecimalPoint();
  CString message;
  if (::ExportParameters(*comp, job, message) != ParamExportResult::Written)
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

const char* CTarvelDoc::FileFilter(TvlSectKind kind) {
  return kind == TvlSectKind::Massive ? "Massive sections (*.tvm)|*.tvm||" : "Thin-walled sections (*.tvt)|*.tvt||";
}

// False means that the dialog was cancelled, that it gave no path or that the save itself failed.
// A document without a path gets the dialog even when bAskPath is false.
bool CTarvelDoc::DoSave(bool bAskPath) {
  CString path = m_strPathName;
  if (bAskPath || path.IsEmpty()) {
    const bool massive = GetSectKind() == TvlSectKind::Massive;
    CTvlSaveFileDialog dlg;
    dlg.defaultExtension = massive ? "tvm" : "tvt";
    dlg.fileName = GetTitle();
    dlg.filter = FileFilter(GetSectKind());
    dlg.initialFolder = FolderOf(m_strPathName);
    if (TvlGetDocHost()->RunSaveFileDialog(dlg) != IDOK || dlg.path.IsEmpty()) return false;
    path = dlg.path;
    // The program opens a document by its extension: the file always gets the kind's.
    const CString ext = "." + dlg.defaultExtension;
    // The comparison ignores case, so "beam.TVM" stays as it is, while "beam.txt" in a massive
    // document becomes "beam.txt.tvm".
    if (path.GetLength() < ext.GetLength() || path.Right(ext.GetLength()).CompareNoCase(ext) != 0) path += ext;
  }
  return OnSaveDocument(path) != FALSE;
}
