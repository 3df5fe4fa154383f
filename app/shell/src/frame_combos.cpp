// The combo buttons of the main frame acting on the active child frame.
#include "shell/frame_combos.h"
#include "shell/reswidget.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cmath>
#include <cstdlib>

#include "dimconv/dimconv.h"
#include "dimconv/units.h"
#include "elastlib/material.h"
#include "mfc/format.h"
#include "profilelib/crsectcomp.h"
#include "shell/childframe.h"
#include "shell/ids.h"
#include "shell/mainframe.h"
#include "shell/modelviews.h"
#include "shell/ui_service.h"
#include "views/tarvelview.h"

namespace {

// The child frame that holds a widget (null: none).
CChildFrame* FrameOf(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (auto* f = dynamic_cast<CChildFrame*>(w)) return f;
  }
  return nullptr;
}

}  // namespace

CChildFrame* ActiveChildFrame(const CMainFrame& frame) { return frame.ActiveChild(); }

CTarvelView* ModellingLogic(IShellView* view) {
  if (auto* th = dynamic_cast<CThModelWidget*>(view)) return &th->Logic();
  if (auto* m = dynamic_cast<CMModelWidget*>(view)) return &m->Logic();
  return nullptr;
}

int SelectFilterEntry(UINT uiFilter) {
  switch (uiFilter) {
    case 2:
      return 0;
    case 4:
      return 1;
    case 1:
      return 2;
    default:
      return 3;
  }
}

void SetCurSelSelectFilter(CMainFrame& frame, int nIndex) {
  for (QComboBox* combo : frame.Combos(ID_COMBO_SELECT_FILTER)) combo->setCurrentIndex(nIndex);
}

void OnSelectFilterChosen(CMainFrame& frame, int index) {
  (void)frame;
  CTarvelView::OnSelectFilter(index);
}

void OnMaterialChosen(CMainFrame& frame, const QString& name) {
  CChildFrame* child = ActiveChildFrame(frame);
  if (!child) return;
  if (CTarvelView* logic = ModellingLogic(child->GetActiveView())) {
    logic->OnActiveMaterial(ToCp1252(name));
    return;
  }
  // A view without modelling logic: the frame's active material by the same rule (exact name,
  // the last of equal names; no match changes nothing).
  CObList* list = child->GetDocument() ? child->GetDocument()->GetMaterialList() : nullptr;
  if (!list) return;
  const CString wanted = ToCp1252(name);
  CMaterial* found = nullptr;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* m = static_cast<CMaterial*>(list->GetNext(pos));
    if (m->GetName() == wanted) found = m;
  }
  if (found) child->m_pActiveMaterial = found;
}

void OnStressComponentChosen(CMainFrame& frame, int index) {
  // Only a result view takes a component (the combo is disabled in the modelling views): its
  // one setter, with the automatic scale.
  CChildFrame* child = ActiveChildFrame(frame);
  if (auto* res = child ? dynamic_cast<CResWidget*>(child->GetActiveView()) : nullptr)
    res->ResLogic()->OnStressComponent(index);
}

void ApplyGridSpacingToView(CMainFrame& frame) {
  CChildFrame* child = ActiveChildFrame(frame);
  COGL2DView* view = child && child->GetActiveView() ? child->GetActiveView()->View2D() : nullptr;
  // The view keeps snapping as the user left it.
  if (view) view->SetSnapSpace(frame.m_settings.m_dGridSpacing, view->SnapsToGrid());
}

namespace {

// The entry chosen from a list combo (the grid spacings, the widths) becomes the current value.
void ChooseListValue(const double* list, int n, int index, double& current) {
  if (index >= 0 && index < n && list[index] > 0) current = list[index];
}

// A value typed into a list combo's edit field (display units; its leading number counts): a
// new value goes last into the list (a full list drops its first entry) and becomes the current
// value, a listed one is chosen. False (said) for no positive number: nothing changes.
bool EnterListValue(QComboBox* combo, double* list, int n, double& current) {
  const QString text = combo->currentText();
  if (text.isEmpty()) return false;
  const QByteArray bytes = text.toLatin1();
  const double number = std::strtod(bytes.constData(), nullptr);
  if (!(number > 0) || !std::isfinite(number)) {
    ShellUi()->MessageBox("You must enter a positive number", MB_OK);
    return false;
  }
  const QString itemText = QString::fromStdString(TvlFormatStd("%f", number));
  int found = combo->findText(itemText, Qt::MatchExactly);
  if (found < 0 || found >= n) {
    int count = 0;
    while (count < n && list[count] > 0) ++count;
    if (count == n) {
      for (int i = 0; i + 1 < n; ++i) list[i] = list[i + 1];
      --count;
    }
    list[count] = number / CMainFrame::WidthFactor();
    found = count;
  }
  current = list[found];
  return true;
}

}  // namespace

void OnGridSpacingSelected(CMainFrame& frame, int index) {
  CFrameSettings& s = frame.m_settings;
  ChooseListValue(s.m_dGridSpacings, CFrameSettings::kGridSpacings, index, s.m_dGridSpacing);
  ApplyGridSpacingToView(frame);
}

void OnGridSpacingEntered(CMainFrame& frame, QComboBox* combo) {
  CFrameSettings& s = frame.m_settings;
  const bool entered = EnterListValue(combo, s.m_dGridSpacings, CFrameSettings::kGridSpacings, s.m_dGridSpacing);
  frame.UpdateGridList();
  if (entered) ApplyGridSpacingToView(frame);
}

void HandActiveValuesToView(CMainFrame& frame) {
  CChildFrame* child = ActiveChildFrame(frame);
  if (CTarvelView* logic = child ? ModellingLogic(child->GetActiveView()) : nullptr) logic->OnActiveValuesChanged();
}

void OnWidthSelected(CMainFrame& frame, int index) {
  CFrameSettings& s = frame.m_settings;
  ChooseListValue(s.m_dWidths, CFrameSettings::kWidths, index, s.m_dActiveWidth);
  HandActiveValuesToView(frame);
}

void OnWidthEntered(CMainFrame& frame, QComboBox* combo) {
  CFrameSettings& s = frame.m_settings;
  const bool entered = EnterListValue(combo, s.m_dWidths, CFrameSettings::kWidths, s.m_dActiveWidth);
  frame.UpdateWidthCombo();
  if (entered) HandActiveValuesToView(frame);
}

void OnViewFocused(CMainFrame& frame, CChildFrame& child) {
  IShellView* view = child.GetActiveView();
  if (!view) return;
  if (ModellingLogic(view)) SetCurSelSelectFilter(frame, SelectFilterEntry(CTarvelView::SelectFilter()));
  // A result view's own component, else the one the document's result views last showed.
  auto* results = dynamic_cast<CResWidget*>(view);
  CTarvelDoc* doc = child.GetDocument();
  const int kind = results ? results->ShownStressKind() : doc ? doc->GetStressKind() : 0;
  frame.SetStressComponentList(child.IsMassive() ? 1 : 0, kind);
}

QString CurrentLengthUnitLabel() {
  const int system = iStandard == 1 ? 1 : 0;
  return FromCp1252(UnitString(system, 3, iConv[system][0][0]));
}

void UpdateFrameCombos(CMainFrame& frame) {
  CChildFrame* child = ActiveChildFrame(frame);
  const bool modelling = !child || child->CurrentViewCommand() != ID_VIEW_RESULT;
  for (UINT id : {ID_COMBO_SELECT_FILTER, ID_BUTTON_MATERIAL, ID_BUTTON_WIDTH})
    for (QComboBox* combo : frame.Combos(id)) combo->setEnabled(modelling);
  // The stress component belongs to the result views.
  for (QComboBox* combo : frame.Combos(ID_COMBO_STRESS)) combo->setEnabled(!modelling);
}

void FocusActiveView(CMainFrame& frame) {
  CChildFrame* child = ActiveChildFrame(frame);
  if (child && child->GetActiveView() && child->GetActiveView()->Widget())
    child->GetActiveView()->Widget()->setFocus(Qt::OtherFocusReason);
}

void ConnectFrameCombos(CMainFrame& frame) {
  CMainFrame* f = &frame;
  // Enter in a combo's field hands the value to the view, and the focus too: the keys typed
  // next (Space, the coordinates, Ctrl+E) are the view's again. After the combo's own handling
  // of the key (and any message about the value).
  auto handBack = [f] { FocusActiveView(*f); };
  for (UINT id : {ID_BUTTON_WIDTH, ID_COMBO_GRID})
    for (QComboBox* combo : frame.Combos(id))
      if (combo->lineEdit())
        QObject::connect(combo->lineEdit(), &QLineEdit::returnPressed, f, handBack, Qt::QueuedConnection);
  for (QComboBox* combo : frame.Combos(ID_COMBO_SELECT_FILTER))
    QObject::connect(combo, qOverload<int>(&QComboBox::activated), f, [f](int i) { OnSelectFilterChosen(*f, i); });
  for (QComboBox* combo : frame.Combos(ID_BUTTON_MATERIAL))
    QObject::connect(combo, qOverload<int>(&QComboBox::activated), f,
                     [f, combo](int i) { OnMaterialChosen(*f, combo->itemText(i)); });
  for (QComboBox* combo : frame.Combos(ID_COMBO_STRESS))
    QObject::connect(combo, qOverload<int>(&QComboBox::activated), f, [f](int i) { OnStressComponentChosen(*f, i); });
  for (QComboBox* combo : frame.Combos(ID_BUTTON_WIDTH)) {
    QObject::connect(combo, qOverload<int>(&QComboBox::activated), f, [f](int i) { OnWidthSelected(*f, i); });
    if (combo->lineEdit())
      QObject::connect(combo->lineEdit(), &QLineEdit::returnPressed, f, [f, combo] { OnWidthEntered(*f, combo); });
  }
  for (QComboBox* combo : frame.Combos(ID_COMBO_GRID)) {
    QObject::connect(combo, qOverload<int>(&QComboBox::activated), f, [f](int i) { OnGridSpacingSelected(*f, i); });
    if (combo->lineEdit())
      QObject::connect(combo->lineEdit(), &QLineEdit::returnPressed, f,
                       [f, combo] { OnGridSpacingEntered(*f, combo); });
  }
  // A view gaining the focus sets the combos from its state.
  QObject::connect(qApp, &QApplication::focusChanged, f, [f](QWidget*, QWidget* now) {
    CChildFrame* child = FrameOf(now);
    if (!child || !child->GetActiveView() || child->GetActiveView()->Widget() != now) return;
    OnViewFocused(*f, *child);
  });
}
