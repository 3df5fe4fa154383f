#pragma once
// What the dialog widgets share: texts in and out of the model's code page, the pickers the
// dialogs open (colour, folder, files; tests replace them), and the property sheet with OK,
// Cancel and Apply on which the option pages sit.
#include <QColor>
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "mfc/mfc.h"

class QTabWidget;
class QPushButton;
class QLineEdit;

QString ToQt(const CString& s);
CString FromQt(const QString& s);
// A line edit's text; for a number field shown by ShowField and left as shown, the exact value's
// text.
CString TextOf(const QLineEdit* edit);
// A number field wide enough for any double's shortest text (17 digits, sign, point and a
// three-digit exponent); ShowNumber puts a text in it with its beginning in view.
void FitNumberField(QLineEdit* edit);
void ShowNumber(QLineEdit* edit, const CString& text);
// Shows a number field's value as DdxFieldText does (scale as there). A field the user leaves
// as it was shown reads back (TextOf) as the value's exact text: the shortest text that the
// reading, text / factor, turns into the same stored value (shown = stored x factor), so OK
// does not round the model; a field typed into reads what was typed.
void ShowField(QLineEdit* edit, double shown, double factor = 1.0, double scale = 0.0);
COLORREF ToColorRef(const QColor& c);
QColor FromColorRef(COLORREF c);

// The pickers the dialogs open. Each answers false on Cancel. The defaults are Qt's own
// dialogs; DlgPickersReset puts them back.
struct CDlgPickers {
  std::function<bool(QWidget* parent, QColor& colour)> chooseColor;
  std::function<bool(QWidget* parent, const QString& start, QString& folder)> chooseFolder;
  std::function<bool(QWidget* parent, bool save, const QString& filter, const QString& extension, QString& path)>
      chooseFile;
};
CDlgPickers& DlgPickers();
void DlgPickersReset();

// A colour well: a button that shows its colour and opens the colour picker; picked(colour)
// reports the new colour.
class CColorWell : public QWidget {
  Q_OBJECT
 public:
  CColorWell(int id, QWidget* parent);
  void SetColor(COLORREF c);
  COLORREF GetColor() const { return m_color; }
  int Id() const { return m_id; }
  QPushButton* Button() const { return m_pButton; }
  // The picker's answer as a click would bring it.
  void Pick(COLORREF c);
 signals:
  void picked(int id, unsigned colour);

 private:
  int m_id;
  COLORREF m_color = 0;
  QPushButton* m_pButton;
};

// A page of a property sheet: it reads and checks its fields when it is left (false keeps
// it), and writes its values on the sheet's OK or Apply (false keeps the sheet open).
class CTvlPropertyPage : public QWidget {
  Q_OBJECT
 public:
  explicit CTvlPropertyPage(const QString& caption, QWidget* parent = nullptr);
  QString Caption() const { return m_caption; }
  virtual bool OnKillActive() { return true; }
  virtual bool OnApply() {
    SetModified(false);
    return true;
  }
  void SetModified(bool bModified = true);
  bool IsModified() const { return m_bModified; }
 signals:
  void modifiedChanged();

 private:
  QString m_caption;
  bool m_bModified = false;
};

// A property sheet: the pages as tabs, and "OK", "Cancel" and "Apply now". OK checks the shown
// page, then applies every page and closes; Apply applies them and stays; Cancel closes.
class CTvlPropertySheet : public QDialog {
  Q_OBJECT
 public:
  explicit CTvlPropertySheet(const QString& caption, QWidget* parent = nullptr, int startPage = 0);
  // Takes over the page.
  void AddPage(CTvlPropertyPage* page);
  CTvlPropertyPage* GetPage(int i) const;
  int GetPageCount() const { return (int)m_pages.size(); }
  QTabWidget* Tabs() const { return m_pTabs; }
  QPushButton* ApplyButton() const { return m_pApply; }
  bool Apply();
  void accept() override;

 private:
  void UpdateApply();
  QTabWidget* m_pTabs;
  QPushButton* m_pApply;
  std::vector<CTvlPropertyPage*> m_pages;
  int m_nStart;
};

// CIconSheet: a property sheet with an icon of its own (no Help button).
class CIconSheet : public CTvlPropertySheet {
  Q_OBJECT
 public:
  CIconSheet(const QString& caption, QWidget* parent = nullptr, int startPage = 0);
  void SetIcon(const QIcon& icon);
};

// Shows a message through the framework's message box (mfc/ui.h).
void DlgMessage(const CString& text);
