// The document's export commands: the DXF drawing and the parameter text.
#include "doc/dxf_export.h"
#include "doc/export_params.h"
#include "doc/export_settings.h"
#include "doc/tarveldoc.h"
#include "profilelib/crsectcomp.h"

namespace {

// The folder of a path (without its separator), or empty.
CString FolderOf(const CString& path) {
  int slash = path.ReverseFind('/');
  return slash > 0 ? path.Left(slash) : CString();
}

}  // namespace

void CTarvelDoc::OnDxfExport() {
  CCrSectComp* comp = GetCrSectComp();
  if (!comp) return;
  CTvlSaveFileDialog dlg;
  dlg.defaultExtension = "dxf";
  dlg.fileName = GetTitle();
  dlg.filter = "CAD Drawing Interchange format ( *.dxf )|*.dxf||";
  if (TvlGetDocHost()->RunSaveFileDialog(dlg) != IDOK) return;
  CString message;
  if (!ExportDxf(*comp, DxfFileName(dlg.path), message)) AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

void CTarvelDoc::OnExportParameters() {
  CCrSectComp* comp = GetCrSectComp();
  if (!comp) return;
  CTvlDocHost* host = TvlGetDocHost();
  const TvlSectKind kind = GetSectKind();
  CTvlSaveFileDialog dlg;
  dlg.defaultExtension = "txt";
  dlg.fileName = ExportDefaultFileName(GetTitle(), kind);
  dlg.filter = "Text File ( *.txt )|*.txt|All files ( *.* )|*.*||";
  dlg.initialFolder = FolderOf(m_strPathName);
  if (host->RunSaveFileDialog(dlg) != IDOK) return;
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
