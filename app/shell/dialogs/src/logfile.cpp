/*
 * Edits copies of the caller's log settings and writes them back in OnOK. The constructor takes
 * pointers that may be null: a null one gives an empty or zero start value and is skipped on
 * write-back, while the others must stay valid until OnOK. OnReset changes the copies alone, so
 * closing without OnOK keeps the caller's settings.
 */
#include "dialogs/logfile.h"

#include "dialogs/ddx.h"

const char* const CDLGLogfile::kCaption = "Logfile settings";

CDLGLogfile::CDLGLogfile(LONG* pProduce, CString* pDir, CString* pMassiveName, CString* pThinName, CString* pExtension,
                         int* pDirMode, int* pNameMode)
    : m_bProduce(pProduce && *pProduce != 0 ? TRUE : FALSE),
      m_strDir(pDir ? *pDir : CString()),
      m_strMassiveName(pMassiveName ? *pMassiveName : CString()),
      m_strThinName(pThinName ? *pThinName : CString()),
      m_strExtension(pExtension ? *pExtension : CString()),
      m_nDirMode(pDirMode ? *pDirMode : 0),
      m_nNameMode(pNameMode ? *pNameMode : 0),
      m_pProduce(pProduce),
      m_pDir(pDir),
      m_pMassiveName(pMassiveName),
      m_pThinName(pThinName),
      m_pExtension(pExtension),
      m_pDirMode(pDirMode),
      m_pNameMode(pNameMode) {}

namespace {
int FindSeparator(const CString& s, int start) {
  for (int i = start; i < s.GetLength(); ++i)
    if (s[i] == '\\' || s[i] == '/') return i;
  return -1;
}
}  // namespace

// Drops leading folders until at most 30 characters are left. C:\Projects\Bridges\North\Span
// one\Results has 42, then 34, then 26, and is shown as C:\...\North\Span one\Results.
CString CDLGLogfile::ShortenFolder(const CString& folder) {
  const int driveLength = (folder.GetLength() > 0 && folder[0] == '/') ? 1 : 3;
  CString drive = folder.Left(driveLength);
  CString rest = folder.GetLength() > driveLength ? folder.Mid(driveLength) : CString();
  // One leading folder name per step.
  for (;;) {
    if (drive.GetLength() + rest.GetLength() <= 30) break;
    // After the first step rest begins with a separator, so the search starts at 1 to find the
    // next one.
    int sep = FindSeparator(rest, 1);
    if (sep < 0) break;
    rest = rest.Mid(sep);
  }
  CString text = drive + rest;
  // No separator was left to cut at, so the last 20 characters stand for the whole path.
  if (text.GetLength() >= 31) return "..." + text.Right(20);
  return drive + "..." + rest;
}

// Returns false for an unknown mode and leaves enabled untouched; mode 2 alone allows browsing.
bool CDLGLogfile::BrowseEnabled(bool& enabled) const {
  if (m_nDirMode == 0 || m_nDirMode == 1) {
    enabled = false;
    return true;
  }
  if (m_nDirMode == 2) {
    enabled = true;
    return true;
  }
  return false;
}

bool CDLGLogfile::NameFieldsEnabled(bool& names, bool& extension) const {
  if (m_nNameMode == 0) {
    names = true, extension = false;
    return true;
  }
  if (m_nNameMode == 1) {
    names = false, extension = true;
    return true;
  }
  return false;
}

void CDLGLogfile::OnReset() {
  m_bProduce = TRUE;
  m_strDir = m_strDefaultDir;
  m_strMassiveName = "Massive_log.txt";
  m_strThinName = "ThinWalled_log.txt";
  m_strExtension = ".txt";
  m_nDirMode = 0;
  m_nNameMode = 0;
}

bool CDLGLogfile::OnOK(CString* pError) {
  // Checked before the first write, so a refusal leaves the caller's values as they were.
  if (m_strMassiveName.GetLength() > kMaxNameLength || m_strThinName.GetLength() > kMaxNameLength) {
    if (pError) *pError = DdxMaxCharsMessage(kMaxNameLength);
    return false;
  }
  if (m_pProduce) *m_pProduce = m_bProduce ? 1 : 0;
  if (m_pDir) *m_pDir = m_strDir;
  if (m_pMassiveName) *m_pMassiveName = m_strMassiveName;
  if (m_pThinName) *m_pThinName = m_strThinName;
  if (m_pExtension) *m_pExtension = m_strExtension;
  if (m_pDirMode) *m_pDirMode = m_nDirMode;
  if (m_pNameMode) *m_pNameMode = m_nNameMode;
  return true;
}
