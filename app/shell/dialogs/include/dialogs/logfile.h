#pragma once
// The log-file settings dialog "Logfile settings" (CDLGLogfile), without widgets. It holds
// copies of the seven settings and writes them through its pointers on OK only.
#include "dialogs/export.h"
#include "mfc/mfc.h"

class TVLDLG_API CDLGLogfile {
 public:
  static const char* const kCaption;  // "Logfile settings"
  static constexpr int kMaxNameLength = 50;

  CDLGLogfile(LONG* pProduce, CString* pDir, CString* pMassiveName, CString* pThinName, CString* pExtension,
              int* pDirMode, int* pNameMode);

  // The caption of the "Default" radio for a default folder: leading folder names dropped
  // while the text is longer than 30 characters, then "..." after the drive part, or "..."
  // and the last 20 characters when it is still 31 or longer. A folder beginning with "/"
  // has the root "/" as its drive part; "/" and "\" both separate folder names.
  static CString ShortenFolder(const CString& folder);
  CString DefaultCaption() const {
    return m_strDefaultDir.IsEmpty() ? CString("Default") : ShortenFolder(m_strDefaultDir);
  }

  // Enabling rules: "..." only with folder mode 2; the two name fields with name mode 0 and
  // "Extension:" with name mode 1. For another mode the state stays (the out value is not set).
  bool BrowseEnabled(bool& enabled) const;
  bool NameFieldsEnabled(bool& names, bool& extension) const;

  // "&Reset": the defaults into the dialog (nothing is written back).
  void OnReset();
  // A folder chosen with "...".
  void OnBrowse(const CString& folder) { m_strDir = folder; }
  // "&OK": each name at most 50 characters; false with the framework's message (nothing
  // written back). Then the seven values go through the pointers.
  bool OnOK(CString* pError);

  CString m_strDefaultDir;
  BOOL m_bProduce;
  CString m_strDir, m_strMassiveName, m_strThinName, m_strExtension;
  int m_nDirMode, m_nNameMode;

 private:
  LONG* m_pProduce;
  CString* m_pDir;
  CString* m_pMassiveName;
  CString* m_pThinName;
  CString* m_pExtension;
  int* m_pDirMode;
  int* m_pNameMode;
};
