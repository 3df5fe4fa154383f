// The command table of the program.
#include "shell/commands.h"

#include <QStatusBar>

#include "doc/command_ids.h"
#include "doc/mtvldoc.h"
#include "doc/thtvldoc.h"
#include "shell/childframe.h"
#include "shell/clipplanedlg.h"
#include "shell/cmdrouter.h"
#include "shell/dialog_commands.h"
#include "shell/frame_commands.h"
#include "shell/glview.h"
#include "shell/ids.h"
#include "shell/logwnd.h"
#include "shell/mainframe.h"
#include "shell/managerwnd.h"
#include "shell/modelviews.h"
#include "shell/mresultwidget.h"
#include "shell/print_commands.h"
#include "shell/reswidget.h"
#include "shell/sectiontextdialog.h"
#include "shell/statics.h"
#include "shell/stsect_command.h"
#include "shell/tarvelapp.h"
#include "shell/thwresultwidget.h"
#include "views/mmodelview.h"
#include "views/sectiontextio.h"
#include "views/thmodelview.h"

namespace {

using Ctx = CCommandContext;
using Ui = CShellCmdUI;
// The target column names the object a command is sent to, but not everything its row touches. The
// print rows are kView and act on c.doc, ID_CLIP_PLANES passes c.frame, and
// ID_EDIT_SELECTED_OBJECT goes through c.main. When changing a kView row, check which context
// pointers its action really reads.
constexpr CmdTarget kView = CmdTarget::View;
// The kDoc actions use c.doc or c.MassiveDoc() without a null check. ID_FILE_SAVE prefers the
// frame: with a frame it calls Save(false) and drops the result, the void cast giving both
// branches of the conditional the same type; only without a frame does it call OnFileSave() on the
// document.
constexpr CmdTarget kDoc = CmdTarget::Document;
// The kFrame rows dereference c.frame directly, and only ID_MESH_CONTROL has an acceptor that
// tests it first. The two view-switching rows compare against the same ID_VIEW_RESULT, one with !=
// and one with ==, so exactly one of them is checked whatever CurrentViewCommand() returns.
constexpr CmdTarget kFrame = CmdTarget::Frame;
// The actions of these rows take c.main as present. The combo and width buttons at the end of the
// table also carry this target but have neither action nor rule.
constexpr CmdTarget kMain = CmdTarget::Main;
// The kApp actions call c.app unchecked. ID_FILE_MRU_FILE1 has no action or rule here, so its row
// supplies only the texts and the target.
constexpr CmdTarget kApp = CmdTarget::App;

// ---- who accepts ----
bool ModelView(const Ctx& c) { return c.ModelView() != nullptr; }
// Guards the rows that call c.ThinView() directly, such as ID_TOOL_POLYLINE. Those rows also use
// ToolRule, which reads c.ModelView(), so a context with a thin view must give a non-null
// ModelView() as well.
bool ThinView(const Ctx& c) { return c.ThinView() != nullptr; }
// Besides guarding the union and element mesh rows, the same pointer is tested inside the
// ID_EDIT_SELECTED_OBJECT rule, where it selects which kinds of selected object count.
bool MassiveView(const Ctx& c) { return c.MassiveView() != nullptr; }
// Tests the document and not the view, so the mesh and calculation commands that use it are
// accepted from a modelling view and a result view alike. Their actions then dereference
// c.MassiveDoc() with no further test.
bool MassiveDoc(const Ctx& c) { return c.MassiveDoc() != nullptr; }
// The frame is tested first because a context may come without one; no frame means the command is
// refused.
bool MassiveFrame(const Ctx& c) { return c.frame && c.frame->IsMassive(); }
// Two things can be missing: the view itself, and the 2D side of a view that has none. Both must
// be present before V2() may be called.
bool View2D(const Ctx& c) { return c.view && c.view->View2D(); }
// Finds the logic object behind a thin-walled result widget, or returns nullptr when there is no
// view or the view is of another type. The pointer refers to what the widget's Logic() returns and
// is not owned by the caller, so it should be fetched anew for each command and not stored.
CThWResultView* ThinResult(const Ctx& c) {
  auto* w = c.view ? dynamic_cast<CThWResultWidget*>(c.view) : nullptr;
  return w ? &w->Logic() : nullptr;
}
// Makes the pointer lookup usable as an acceptor. It also separates two pairs of rows with the
// same shortcuts: Ctrl+Alt+UP belongs to ID_FINER for a massive document and to ID_RESULT_FINER
// for a thin-walled result view, and Ctrl+Alt+DOWN is shared the same way.
bool ThinResultView(const Ctx& c) { return ThinResult(c) != nullptr; }
// Asks for the widget type itself, not for c.ModelView(), because the rows that use it call
// OnSetLimits() and OnEnterCoord() on CModelWidget. Their dynamic_cast repeats this test, so it
// cannot yield null once this has returned true.
bool ModelWidget(const Ctx& c) { return c.view && dynamic_cast<CModelWidget*>(c.view); }
// Precondition: View2D(c) is true, as neither pointer is checked here. Rows accepted by ZoomView
// meet it by asking ResView(c) first and coming here only when that is false, which leaves View2D
// as the reason the command was accepted.
COGL2DView& V2(const Ctx& c) { return *c.view->View2D(); }
// Tests only the widget type. R() also dereferences ResLogic(), so a CResWidget must have its
// logic object in place before commands reach it.
bool ResView(const Ctx& c) { return c.view && dynamic_cast<CResWidget*>(c.view); }
// Call this only where ResView(c) holds: with another view the cast gives null and is dereferenced
// at once. The cast is repeated on each use, so a rule that calls R(c) twice looks the object up
// twice, and no reference outlives the command.
CTvlResView& R(const Ctx& c) { return *dynamic_cast<CResWidget*>(c.view)->ResLogic(); }
// The 2D views' zoom, or the result view's.
bool ZoomView(const Ctx& c) { return View2D(c) || ResView(c); }
// The pointer row serves two unrelated kinds of view. Its action and its rule both ask
// c.ModelView() first and take R(c) otherwise, so widening this acceptor to a third kind would
// send that view into R() and a null dereference.
bool PointerView(const Ctx& c) { return ModelView(c) || ResView(c); }
// The massive result view.
bool MResView(const Ctx& c) { return c.view && dynamic_cast<CMResultWidget*>(c.view); }
// The counterpart of R() for commands that only the massive result view has, with MResView(c) as
// its precondition. ID_VIEW_SOLID is also accepted for modelling views, so its action and rule
// test MResView(c) again before coming here.
CMResultView& MR(const Ctx& c) { return *dynamic_cast<CMResultWidget*>(c.view)->MassiveLogic(); }

// ---- rules ----
void Disabled(const Ctx&, Ui& ui) { ui.Enable(FALSE); }
// The four print rows have no acceptor and their actions dereference c.doc, so this rule is where
// the table asks for a document. m_iCalcRunning is a static member: a value of -1 disables
// printing for every document, not just the one being calculated.
void PrintRule(const Ctx& c, Ui& ui) { ui.Enable(c.doc && CTarvelDoc::m_iCalcRunning != -1); }
// A style item of the result views: checked while set, else indeterminate before a calculation.
void StyleCheckRule(const Ctx& c, Ui& ui, unsigned bit) {
  // Enabled whatever the check state is, so an item that shows as indeterminate can still be
  // chosen.
  ui.Enable(TRUE);
  // The number from StyleCheck() is passed on unchanged and not reduced to 0 or 1, because the
  // indeterminate state needs a third value. Going through Check() would lose it.
  ui.SetCheck(R(c).StyleCheck(bit));
}
// The camera and extrusion buttons: in perspective only.
void PerspectiveRule(const Ctx& c, Ui& ui) { ui.Enable(R(c).IsPerspective()); }
// Shared rule for plain on/off commands: it always enables and shows only two states. For
// ID_AUTO_ZOOM_SCALE the setting toggles between 0 and 3; the row passes the test "not 0", so 3
// arrives here as true and is shown as 1. Commands that can be unavailable need a rule of their
// own, since this one would enable them.
void Check(Ui& ui, bool on) {
  ui.Enable(TRUE);
  ui.SetCheck(on ? 1 : 0);
}
// A style bit of the two-dimensional view.
template <UINT kBit>
void StyleRule(const Ctx& c, Ui& ui) {
  // Masks one bit out of the style word: with style 6 and kBit 4 the result is 4, so the item is
  // checked; with kBit 1 it is 0 and unchecked. As the bit is a template argument, each instance
  // is an ordinary function with the signature the rule column takes. V2() needs the View2D
  // acceptor on the row.
  Check(ui, (V2(c).m_uiStyle & kBit) != 0);
}
// A tool command of the modelling views: checked while its tool runs.
template <UINT kTool>
void ToolRule(const Ctx& c, Ui& ui) {
  // No null test follows, so a row with this rule needs ModelView or ThinView as its acceptor.
  const CTarvelView* v = c.ModelView();
  // A running tool keeps its command enabled even when IsToolAvailable() says no. Without the
  // second test the button of the active tool could turn grey while it is still shown as checked.
  ui.Enable(v->IsToolAvailable(kTool) || v->IsToolRunning(kTool));
  // The check mark follows the running state alone: a tool that is available but idle is enabled
  // and unchecked.
  ui.SetCheck(v->IsToolRunning(kTool) ? 1 : 0);
}
// An edit mode's command: enabled when it can start, or to end it; checked while it runs.
template <UINT kMode, bool (CTarvelView::*kCan)() const>
void EditRule(const Ctx& c, Ui& ui) {
  // kCan is a pointer to a const member function of CTarvelView, fixed at compile time, so one
  // template serves copy, cut, paste and move with their different start conditions. The mode and
  // the condition in a row must belong together, as kEditCut with CanCut; the compiler accepts any
  // pairing.
  const CTarvelView* v = c.ModelView();
  // Once a mode has started, its own start condition may no longer hold. The IsEditMode() test
  // keeps the command usable then, so the user can still end the mode from the same button or menu
  // item.
  ui.Enable((v->*kCan)() || v->IsEditMode(kMode));
  // Compares with this row's mode only, so while a move is running the copy, cut and paste items
  // stay unchecked.
  ui.SetCheck(v->IsEditMode(kMode) ? 1 : 0);
}
// Turns a tool number into a plain function for the action column. The same constant has to be
// given to ToolRule in the same row; with two different ones the command would start one tool and
// show the check mark of another. Polyline and fillet have handlers of their own and do not come
// through here.
template <UINT kTool>
void RunTool(Ctx& c) {
  c.ModelView()->OnToolCommand(kTool);
}
// A document command of a member-function rule.
template <class Doc, void (Doc::*kRule)(CCmdUI*)>
void DocRule(const Ctx& c, Ui& ui) {
  // With no document, or one of another class than Doc, the cast gives null and the ui object
  // keeps the state it came with; the rule neither enables nor disables it. Otherwise the
  // document's own update function decides, receiving the ui object through its CCmdUI base.
  if (Doc* d = dynamic_cast<Doc*>(c.doc)) (d->*kRule)(&ui);
}

// A row holds, in order: command id, menu text with its shortcut after a tab, long hint and short
// tip split by a newline, icon name, target, acceptor, action and state rule. A nullptr leaves a
// column empty. Some rows add a last label with another mnemonic letter, such as "&Triangle" and
// "Tri&angle". In menu texts "&&" stands for a literal ampersand. Acceptor, action and rule must
// agree: the actions and rules dereference what the acceptor has tested, so loosening an acceptor
// alone can lead to a null dereference.
const std::vector<CCommand> kTable = {
    // ---- the application ----
    {ID_FILE_NEW, "&New\tCtrl+N", "Create a new document\nNew (Ctrl+N)", nullptr, kApp, nullptr,
     [](Ctx& c) { c.app->OnFileNew(); }, nullptr},
    {ID_FILE_OPEN, "&Open...\tCtrl+O", "Open an existing document\nOpen (Ctrl+O)", nullptr, kApp, nullptr,
     [](Ctx& c) { c.app->OnFileOpen(); }, nullptr},
    {ID_APP_ABOUT, "&About Tarvel...", "Display program information, version number and copyright\nAbout", nullptr,
     kApp, nullptr, [](Ctx& c) { c.app->OnAppAbout(); }, nullptr},
    {ID_APP_EXIT, "E&xit", "Quit the application; prompts to save documents\nExit", nullptr, kApp, nullptr,
     [](Ctx& c) { c.app->OnAppExit(); }, nullptr},
    {ID_FILE_PRINT_SETUP, "P&rint Setup...", "Change the printer and printing options\nPrint Setup", nullptr, kMain,
     nullptr, [](Ctx& c) { OnPrintSetup(*c.main); }, nullptr},
    {ID_HELP_FINDER, "&Help Topics", "List Help topics\nHelp Topics", nullptr, kMain, nullptr,
     [](Ctx& c) { OnHelpTopics(*c.main); }, nullptr},
    {ID_FILE_MRU_FILE1, "Recent File", "Open this document", nullptr, kApp, nullptr, nullptr, nullptr},

    // ---- the main frame ----
    {ID_VIEW_STATUS_BAR, "&Status Bar", "Show or hide the status bar\nToggle StatusBar", nullptr, kMain, nullptr,
     [](Ctx& c) { c.main->OnViewStatusBar(); },
     [](const Ctx& c, Ui& ui) { Check(ui, c.main->statusBar()->isVisible()); }},
    {ID_VIEW_MANAGER, "View Manager W&indow", "Show or hide the manager window\nManager window", nullptr, kMain,
     nullptr, [](Ctx& c) { c.main->OnViewManager(); },
     [](const Ctx& c, Ui& ui) { Check(ui, c.main->GetManagerWnd()->isVisible()); }},
    {ID_VIEW_LOG_WINDOW, "View &Log Window", "Show or hide the log window\nLog window", nullptr, kMain, nullptr,
     [](Ctx& c) { c.main->OnViewLogWindow(); },
     [](const Ctx& c, Ui& ui) { Check(ui, c.main->LogWindow()->isVisible()); }},
    {ID_AUTO_ZOOM_SCALE, "Automatically zoom && scale results",
     "Zoom and scale the results when the result view is shown\nAutomatic zoom and scale", nullptr, kMain, nullptr,
     [](Ctx&) { ShellState::uiChildFrameSett = ShellState::uiChildFrameSett != 0 ? 0u : 3u; },
     [](const Ctx&, Ui& ui) { Check(ui, ShellState::uiChildFrameSett != 0); }},
    {ID_GRID_WIDTH, "&Grid spacing && Active width",
     "Edit the lists of grid spacings and segment widths\nGrid and widths", nullptr, kMain, nullptr,
     [](Ctx& c) { c.main->OnGridAndWidth(); }, nullptr},
    {ID_USER_MANUAL, "User manual", "Open the user's manual\nUser manual", nullptr, kMain, nullptr,
     [](Ctx& c) { c.main->OpenManual("u_manual.pdf"); }, nullptr},
    {ID_SUPPLEMENT, "Supplement", "Open the supplement of the manual\nSupplement", nullptr, kMain, nullptr,
     [](Ctx& c) { c.main->OpenManual("Supplement.pdf"); }, nullptr},
    {ID_UNITS_FORMATS, "&Units && Formats", "Choose units and number formats\nUnits and formats", nullptr, kMain,
     nullptr, [](Ctx& c) { OnUnitsFormats(*c.main); }, nullptr},
    {ID_PARAM_EXPORT_SETTINGS, "Para&meter export settings",
     "Choose the parameters of the parameter export\nParameter export settings", nullptr, kMain, nullptr,
     [](Ctx& c) { OnParamExportSettings(*c.main); }, nullptr},
    {ID_LOGFILE_SETTINGS, "&Logfile settings", "Choose whether and where the solver log is written\nLogfile settings",
     nullptr, kMain, nullptr, [](Ctx& c) { OnLogfileSettings(*c.main); }, nullptr},
    {ID_VIEW_OPTIONS, "&View Options", "Colours, light and colour scale of the views\nView options", nullptr, kMain,
     nullptr, [](Ctx& c) { OnViewOptions(*c.main); }, nullptr},
    {ID_TOOLBARS, "&Toolbars", "Show or hide the toolbars\nToolbars", nullptr, kMain, nullptr,
     [](Ctx& c) { OnToolbars(*c.main); }, nullptr},
    {ID_WINDOW_FONT, "&Window font", "Choose the font of the windows\nWindow font", nullptr, kMain, nullptr,
     [](Ctx& c) { OnWindowFont(*c.main); }, nullptr},
    {ID_DISABLE_GL_HW, "&Disable OpenGL hardware acceleration",
     "Draw with the software renderer from the next start\nDisable OpenGL hardware acceleration", nullptr, kMain,
     nullptr, [](Ctx& c) { OnToggleSoftwareOpenGL(*c.main); },
     [](const Ctx& c, Ui& ui) { Check(ui, SoftwareOpenGLWanted(c.main->m_profilePath)); }},

    // ---- the child frame ----
    {ID_VIEW_MODEL, "View &Modelling mode\tM", "Show the modelling view\nModelling mode (M)", nullptr, kFrame, nullptr,
     [](Ctx& c) { c.frame->SwitchView(ID_VIEW_MODEL); },
     [](const Ctx& c, Ui& ui) { Check(ui, c.frame->CurrentViewCommand() != ID_VIEW_RESULT); }},
    {ID_VIEW_RESULT, "View &Results mode\tR", "Show the result view\nResults mode (R)", nullptr, kFrame, nullptr,
     [](Ctx& c) { c.frame->OnViewResult(); },
     [](const Ctx& c, Ui& ui) { Check(ui, c.frame->CurrentViewCommand() == ID_VIEW_RESULT); }},
    {ID_VIEW_LOGFILE, "&View logfile", "Open the solver log file of the document\nView logfile", nullptr, kFrame,
     nullptr, [](Ctx& c) { c.frame->OnViewLogfile(); }, nullptr},
    {ID_FILE_SAVE_AS, "Save &As...", "Save the active document with a new name\nSave As", nullptr, kFrame, nullptr,
     [](Ctx& c) { c.frame->Save(true); }, nullptr},
    {ID_FILE_CLOSE, "&Close", "Close the active document\nClose", nullptr, kFrame, nullptr,
     [](Ctx& c) { c.frame->close(); }, nullptr},
    {ID_MATERIALS, "M&aterials", "Edit the materials of the document\nMaterials", nullptr, kFrame, nullptr,
     [](Ctx& c) { EditMaterial(*c.frame, 0); }, nullptr},
    {ID_SECTION_FORCES, "&Section Forces", "Enter the section forces\nSection forces", nullptr, kFrame, nullptr,
     [](Ctx& c) { OnSectionForces(*c.frame); }, nullptr},
    {ID_MESH_CONTROL, "&Mesh control", "Element size and mesh options\nMesh control", nullptr, kFrame, MassiveFrame,
     [](Ctx& c) { OnMeshControl(*c.frame); }, nullptr},
    {ID_OBJECT_EDIT, "Edit", "Edit the selected object\nEdit", nullptr, kFrame, nullptr,
     [](Ctx& c) { OnObjectEdit(*c.frame); }, nullptr},

    // ---- the document ----
    {ID_FILE_SAVE, "&Save\tCtrl+S", "Save the active document\nSave (Ctrl+S)", nullptr, kDoc, nullptr,
     [](Ctx& c) { c.frame ? (void)c.frame->Save(false) : c.doc->OnFileSave(); },
     DocRule<CTarvelDoc, &CTarvelDoc::OnUpdateFileSave>},
    {ID_CALCULATE, "&Calculate\tC", "Calculate the cross-sectional parameters and stresses\nCalculate (C)", "calculate",
     kDoc, nullptr, [](Ctx& c) { c.doc->OnCalculate(); }, DocRule<CTarvelDoc, &CTarvelDoc::OnUpdateCalculate>},
    {ID_STOP_CALCULATE, "S&top calculate\tS", "Stop the running calculation\nStop calculate (S)", "stop", kDoc,
     MassiveDoc, [](Ctx& c) { c.MassiveDoc()->OnStopCalc(); }, nullptr},
    {ID_ADD_COMMENT, "Add commen&t", "Add a comment to the report\nAdd comment", nullptr, kDoc, nullptr,
     [](Ctx& c) { c.doc->OnAddComment(); }, nullptr},
    {ID_ADD_IMAGE, nullptr, "Add an image to the document\nAdd image", nullptr, kDoc, nullptr,
     [](Ctx& c) { c.doc->OnAddImage(); }, nullptr},
    {ID_DXF_EXPORT, "&DXF Export", "Export the geometry as a DXF drawing\nDXF export", nullptr, kDoc, nullptr,
     [](Ctx& c) { c.doc->OnDxfExport(); }, nullptr},
    {ID_EXPORT_PARAMETERS, "&Export parameters", "Export the parameters as text\nExport parameters", nullptr, kDoc,
     nullptr, [](Ctx& c) { c.doc->OnExportParameters(); }, nullptr},
    {ID_SECTION_SYMMETRY, "Cross section S&ymmetry", "Model the section as a half or quarter\nSymmetry", nullptr, kDoc,
     MassiveDoc, [](Ctx& c) { c.MassiveDoc()->OnSymmetry(); }, nullptr},
    {ID_ADVANCED_OPTIONS, "&Advanced Options", "Renumbering and shear-centre options\nAdvanced options", nullptr, kDoc,
     MassiveDoc, [](Ctx& c) { c.MassiveDoc()->OnAdvancedOptions(); }, nullptr},
    {ID_SMOOTH, "S&mooth", "Smooth the element mesh and calculate again\nSmooth", nullptr, kDoc, MassiveDoc,
     [](Ctx& c) { c.MassiveDoc()->OnSmooth(); }, DocRule<CMTvlDoc, &CMTvlDoc::OnUpdateSmooth>},
    {ID_FINER, "&Finer\tCtrl+Alt+UP", "A finer element mesh\nFiner (Ctrl+Alt+Up)", "finer", kDoc, MassiveDoc,
     [](Ctx& c) { c.MassiveDoc()->OnFiner(); }, DocRule<CMTvlDoc, &CMTvlDoc::OnUpdateMeshStep>},
    {ID_COARSER, "C&oarser\tCtrl+Alt+DOWN", "A coarser element mesh\nCoarser (Ctrl+Alt+Down)", "coarser", kDoc,
     MassiveDoc, [](Ctx& c) { c.MassiveDoc()->OnCoarser(); }, DocRule<CMTvlDoc, &CMTvlDoc::OnUpdateMeshStep>},
    {ID_REFINE_CALCULATE, "Uniformly refine && calculate", "Refine every element and calculate again\nRefine", nullptr,
     kDoc, MassiveDoc, [](Ctx& c) { c.MassiveDoc()->OnRefineCalculate(); },
     DocRule<CMTvlDoc, &CMTvlDoc::OnUpdateRefineCalculate>},

    // ---- the modelling views ----
    {ID_TOOL_POLYLINE, "Polyline", "Place a polyline of segments on screen\nPolyline", "polyline", kView, ThinView,
     [](Ctx& c) { c.ThinView()->OnPolyline(); }, ToolRule<kToolPolyline>},
    {ID_TOOL_NEWNODE, "&New node\tShift+N", "Insert a node on a segment\nNew node (Shift+N)", "new_node", kView,
     ModelView, RunTool<kToolNewNode>, ToolRule<kToolNewNode>},
    {ID_TOOL_RECTANGLE, "&Rectangle\tShift+R", "Place a rectangle on screen\nRectangle (Shift+R)", "rectangle", kView,
     ModelView, RunTool<kToolRectangle>, ToolRule<kToolRectangle>},
    {ID_TOOL_QUAD, "&Quadrilateral\tShift+Q", "Place a quadrilateral on screen\nQuadrilateral (Shift+Q)",
     "quadrilateral", kView, ModelView, RunTool<kToolQuad>, ToolRule<kToolQuad>},
    {ID_TOOL_TRIANGLE, "&Triangle\tShift+T", "Place a triangle on screen\nTriangle (Shift+T)", "triangle", kView,
     ModelView, RunTool<kToolTriangle>, ToolRule<kToolTriangle>, "Tri&angle"},
    {ID_TOOL_POLYGON, "&Polygon\tShift+P", "Place a polygon on screen\nPolygon (Shift+P)", "polygon", kView, ModelView,
     RunTool<kToolPolygon>, ToolRule<kToolPolygon>, "Po&lygon"},
    {ID_TOOL_CIRCLE, "&Circle\tShift+C", "Place a circular object on screen\nCircle (Shift+C)", "circle", kView,
     ModelView, RunTool<kToolCircle>, ToolRule<kToolCircle>, "C&ircle"},
    {ID_STANDARD_SECTIONS, "&Standard sections\tShift+S",
     "Place a Standardized Section on screen\nStandard Sections (Shift+S)", "standard_sections", kView, ModelView,
     OnStandardSections, nullptr},
    {ID_TOOL_FILLET, "&Fillet\tCtrl+F", "Fillet corner to emulate an arc\nFillet", "fillet", kView, ModelView,
     [](Ctx& c) { c.ModelView()->OnFillet(); },
     [](const Ctx& c, Ui& ui) {
       // ToolRule does not fit here, because starting a fillet depends on CanFillet() and not on
       // IsToolAvailable(). The rest follows the same pattern.
       const CTarvelView* v = c.ModelView();
       // The second test keeps the command enabled for as long as the fillet tool runs, even if
       // CanFillet() turns false meanwhile.
       ui.Enable(v->CanFillet() || v->IsToolRunning(kToolFillet));
       ui.SetCheck(v->IsToolRunning(kToolFillet) ? 1 : 0);
     }},
    {ID_FLIP_HORIZONTAL, "Flip horisontal\tCtrl+Shift+H", "Mirror the section about the vertical axis\nFlip horisontal",
     nullptr, kView, ModelView, [](Ctx& c) { c.ModelView()->OnFlipHorizontal(); },
     [](const Ctx& c, Ui& ui) { ui.Enable(c.ModelView()->CanFlip()); }},
    {ID_FLIP_VERTICAL, "Flip vertical\tCtrl+Shift+V", "Mirror the section about the horizontal axis\nFlip vertical",
     nullptr, kView, ModelView, [](Ctx& c) { c.ModelView()->OnFlipVertical(); },
     [](const Ctx& c, Ui& ui) { ui.Enable(c.ModelView()->CanFlip()); }},
    {ID_IMPORT_SECTION, "&Import section", "Read section geometry from a text file and paste it\nImport section",
     nullptr, kView, ModelView, OnImportSection, nullptr},
    {ID_EXPORT_SECTION, "Export Sectio&n", "Write the sections of the model to a text file\nExport section", nullptr,
     kView, ModelView, OnExportSection, nullptr},
    {ID_SET_LIMITS, "Set &Limits", "Type the window of the model to show\nSet limits", nullptr, kView, ModelWidget,
     [](Ctx& c) { dynamic_cast<CModelWidget*>(c.view)->OnSetLimits(); }, nullptr},
    {ID_TOOL_TAPER, "Tap&er\tCtrl+T", "Taper a segment into pieces of graded width\nTaper", "taper", kView, ThinView,
     RunTool<kToolTaper>, ToolRule<kToolTaper>},
    {ID_UNION, "&Union\tCtrl+U", "Combines the area of selected sections\nUnion", "union", kView, MassiveView,
     [](Ctx& c) { c.MassiveView()->OnUnion(); }, [](const Ctx& c, Ui& ui) { ui.Enable(c.MassiveView()->CanUnion()); }},
    {ID_DIVIDE, "D&ivide\tCtrl+D", "Divide a section along a line\nDivide (Ctrl+D)", "divide", kView, ModelView,
     RunTool<kToolDivide>, ToolRule<kToolDivide>, "Di&vide"},
    {ID_VIEW_POINTER, "P&ointer\tCtrl+Shift+P", "Pick and select objects\nPointer (Ctrl+Shift+P)", "pointer", kView,
     PointerView, [](Ctx& c) { c.ModelView() ? c.ModelView()->OnPointer() : R(c).OnPointer(); },
     [](const Ctx& c, Ui& ui) {
       // The result views pick in pointer mode too, but not in perspective.
       if (!c.ModelView()) {
         // Reached only without a modelling view, so PointerView must have accepted the command
         // because of a result view, and R(c) is valid.
         ui.Enable(R(c).CanPointer());
         // Set independently of the enabled state, so the mark shows the current mode even while
         // the command is greyed out.
         ui.SetCheck(R(c).IsPointerMode() ? 1 : 0);
         // Needed because the line after this block dereferences c.ModelView(), which is null on
         // this path.
         return;
       }
       // In a modelling view the pointer is always enabled, so it can be chosen whatever tool or
       // edit mode is active.
       Check(ui, c.ModelView()->IsPointerMode());
     }},
    // The modelling views' solid drawing, and the massive result view's (not in perspective).
    {ID_VIEW_SOLID, "S&olid", "Draw the walls and areas filled\nSolid", "solid", kView,
     [](const Ctx& c) { return ModelView(c) || MResView(c); },
     [](Ctx& c) { MResView(c) ? MR(c).OnSolid() : c.ModelView()->OnSolid(); },
     [](const Ctx& c, Ui& ui) {
       // A modelling view is finished here: Check() returns void, so returning its result is a
       // plain early exit. Only the massive result view goes on, which is what makes the MR(c)
       // calls below valid.
       if (!MResView(c)) return Check(ui, c.ModelView()->IsSolid());
       // Unlike the modelling views, the massive result view can refuse solid drawing, so Check(),
       // which always enables, cannot be used for it.
       ui.Enable(MR(c).CanSolid());
       ui.SetCheck(MR(c).m_bSolid ? 1 : 0);
     }},
    {ID_EDIT_DELETE_SEL, "&Delete\tCtrl+Del", "Delete the selected objects\nDelete (Ctrl+Del)", nullptr, kView,
     ModelView, [](Ctx& c) { c.ModelView()->OnEditDelete(); },
     [](const Ctx& c, Ui& ui) { ui.Enable(c.ModelView()->CanDelete()); }},
    {ID_EDIT_COPY_SEL, "&Copy\tCtrl+C", "Copy the selected sections\nCopy (Ctrl+C)", nullptr, kView, ModelView,
     [](Ctx& c) { c.ModelView()->OnEditCopy(); }, EditRule<kEditCopy, &CTarvelView::CanCopy>},
    {ID_EDIT_CUT_SEL, "Cu&t\tCtrl+X", "Cut the selected sections\nCut (Ctrl+X)", nullptr, kView, ModelView,
     [](Ctx& c) { c.ModelView()->OnEditCut(); }, EditRule<kEditCut, &CTarvelView::CanCut>},
    {ID_EDIT_PASTE_SEL, "&Paste\tCtrl+V", "Insert the copied sections\nPaste (Ctrl+V)", nullptr, kView, ModelView,
     [](Ctx& c) { c.ModelView()->OnEditPaste(); }, EditRule<kEditPaste, &CTarvelView::CanPaste>},
    {ID_EDIT_MOVE_SEL, "&Move\tCtrl+M", "Move the selected objects\nMove (Ctrl+M)", nullptr, kView, ModelView,
     [](Ctx& c) { c.ModelView()->OnEditMove(); }, EditRule<kEditMove, &CTarvelView::CanMove>},
    {ID_EDIT_UNDO_SEL, "&Undo\tCtrl+Z", "Undo the last action\nUndo (Ctrl+Z)", nullptr, kView, ModelView,
     [](Ctx& c) { c.ModelView()->OnEditUndo(); }, [](const Ctx& c, Ui& ui) { ui.Enable(c.ModelView()->CanUndo()); }},
    {ID_EDIT_REDO_SEL, "&Redo\tCtrl+Y", "Redo the action undone last\nRedo (Ctrl+Y)", nullptr, kView, ModelView,
     [](Ctx& c) { c.ModelView()->OnEditRedo(); }, [](const Ctx& c, Ui& ui) { ui.Enable(c.ModelView()->CanRedo()); }},
    {ID_REPEAT_QUIT, "Repeat/Quit", "End the running tool, or start the last one again\nRepeat/Quit", nullptr, kView,
     ModelView,
     [](Ctx& c) {
       // Idle with a last tool, the entry is that tool's own command.
       const CRepeatQuitText r = c.ModelView()->GetRepeatQuitText();
       // Running the other command through the router treats it as if the user had chosen it, with
       // its own row in charge. The comparison also stops a loop: routing ID_REPEAT_QUIT would
       // come straight back to this action. If the id is ID_REPEAT_QUIT, or there is no
       // application object, the view's own OnRepeatQuit() handles it.
       if (r.nID != ID_REPEAT_QUIT && c.app)
         c.app->Router().Run(r.nID);
       else
         c.ModelView()->OnRepeatQuit();
     },
     [](const Ctx& c, Ui& ui) {
       // Always enabled, since the command has a meaning both while a tool runs and while the view
       // is idle.
       ui.Enable(TRUE);
       // The label comes from the same GetRepeatQuitText() that the action asks for its id, so the
       // text shown and the command run agree as long as the view's state has not changed in
       // between.
       ui.SetText(c.ModelView()->GetRepeatQuitText().text);
     }},
    {ID_EDIT_SELECTED_OBJECT, "&Edit", "Edit the selected objects\nEdit", nullptr, kView, ModelView,
     [](Ctx& c) { c.main->GetManagerWnd()->EditViewSelection(); },
     [](const Ctx& c, Ui& ui) {
       // The massive view edits sections or nodes; the thin-walled one also segments.
       const CTvlSelection* sel = c.ModelView()->GetInterfHandler();
       // A null selection handler counts as nothing selected. For a massive view only the two
       // lists named here are asked, so a selection made up of other objects leaves Edit disabled
       // even if HasSelection() would be true. The brackets matter: without them the sel test
       // would become part of the condition of the conditional expression, and a null handler
       // would reach sel->HasSelection().
       const bool any =
           sel && (c.MassiveView() ? sel->GetSelList(kSelSections) || sel->GetSelList(2) : sel->HasSelection());
       ui.Enable(any);
     }},
    {ID_SHOW_ELEMENT_MESH, "&Show element mesh", "Show the element mesh of the areas\nElement mesh", nullptr, kView,
     MassiveView, [](Ctx& c) { c.MassiveView()->OnShowElementMesh(); },
     [](const Ctx& c, Ui& ui) { Check(ui, c.MassiveView()->ShowsElementMesh()); }},
    {ID_EDIT_ENTER_COORD, "Enter &coordinates...\tCtrl+E", "Type the next point\nEnter coordinates (Ctrl+E)", nullptr,
     kView, ModelWidget, [](Ctx& c) { dynamic_cast<CModelWidget*>(c.view)->OnEnterCoord(); }, nullptr},

    // ---- the two-dimensional views: zoom, grid and names ----
    {ID_VIEW_ZOOM_IN, "Zoom &In\t+", "Zoom in\nZoom in (+)", nullptr, kView, ZoomView,
     [](Ctx& c) { ResView(c) ? R(c).OnZoomIn() : V2(c).OnZoomIn(); }, nullptr},
    {ID_VIEW_ZOOM_OUT, "Zoom &Out\t-", "Zoom out\nZoom out (-)", nullptr, kView, ZoomView,
     [](Ctx& c) { ResView(c) ? R(c).OnZoomOut() : V2(c).OnZoomOut(); }, nullptr},
    {ID_VIEW_ZOOM_MODEL, "Zoom &Model\t*", "Show the whole model\nZoom model (*)", nullptr, kView, ZoomView,
     [](Ctx& c) { ResView(c) ? R(c).OnZoomModel() : V2(c).OnZoomModel(); }, nullptr},
    {ID_VIEW_ZOOM_WINDOW, "Zoom &Window", "Zoom to a window dragged with the mouse\nZoom window", nullptr, kView,
     View2D, [](Ctx& c) { V2(c).OnZoomWindow(); }, [](const Ctx& c, Ui& ui) { Check(ui, V2(c).ZoomWindowPending()); }},
    {ID_VIEW_GRID, "&Grid", "Show the grid\nGrid", nullptr, kView, View2D, [](Ctx& c) { V2(c).OnViewGrid(); },
     [](const Ctx& c, Ui& ui) { Check(ui, V2(c).GridShown()); }},
    {ID_VIEW_SNAP_GRID, "Snap to g&rid", "Snap the points of the tools to the grid\nSnap to grid", nullptr, kView,
     View2D, [](Ctx& c) { V2(c).OnSnapToGrid(); }, [](const Ctx& c, Ui& ui) { Check(ui, V2(c).SnapsToGrid()); }},
    {ID_VIEW_SECTION_NAMES, "Section &names", "Show the names of the sections\nSection names", nullptr, kView, View2D,
     [](Ctx& c) { V2(c).OnSectionNames(); }, StyleRule<kStyleSectionNames>},
    {ID_VIEW_NODE_NAMES, "&Node names", "Show the names of the nodes\nNode names", nullptr, kView, View2D,
     [](Ctx& c) { V2(c).OnNodeNames(); }, StyleRule<kStyleNodeNames>},
    {ID_VIEW_EDGE_NAMES, "&Edge names", "Show the names of the edges and segments\nEdge names", nullptr, kView, View2D,
     [](Ctx& c) { V2(c).OnEdgeNames(); }, StyleRule<kStyleEdgeNames>},

    // ---- printing, from the modelling and the result views (not while a calculation runs) ----
    {ID_PRINT_REPORT, "&Print report...\tCtrl+P", "Print the active document\nPrint (Ctrl+P)", nullptr, kView, nullptr,
     [](Ctx& c) { OnPrintReport(*c.doc); }, PrintRule},
    {ID_PREVIEW_REPORT, "Pre&view report", "Display full pages\nPrint Preview", nullptr, kView, nullptr,
     [](Ctx& c) { OnPreviewReport(*c.doc); }, PrintRule},
    {ID_PRINT_APPENDIX, "Print appe&ndix...", "Print the results appendix of the picked points\nPrint appendix",
     nullptr, kView, nullptr, [](Ctx& c) { OnPrintAppendix(*c.doc); }, PrintRule},
    {ID_PREVIEW_APPENDIX, "Preview/print appendix",
     "Preview the results appendix of the picked points, and print it\nPreview/print appendix", nullptr, kView, nullptr,
     [](Ctx& c) { OnPreviewAppendix(*c.doc); }, PrintRule},

    // A modelling view shows no stresses: the result display commands are off there.
    {ID_COMBO_STRESS, nullptr, "Stress component\nStress component", nullptr, kView, ModelView, nullptr, Disabled},

    // ---- the result views' buttons (the result views answer them) ----
    // ---- the result views ----
    {ID_JACK_UP, "Scale stresses &up\tAlt+Up", "Jack up\nJack up (Alt+Up)", "jack_up", kView, ResView,
     [](Ctx& c) { R(c).OnJackUp(); }, nullptr},
    {ID_JACK_DOWN, "Scale stresses dow&n\tAlt+Down", "Jack down\nJack down (Alt+Down)", "jack_down", kView, ResView,
     [](Ctx& c) { R(c).OnJackDown(); }, nullptr},
    {ID_NORMALIZE, "Normalize stress-scale", "Normalize stress-scale to view\nNormalize", "normalize", kView, ResView,
     [](Ctx& c) { R(c).NormalizeStressScale(); }, nullptr},
    {ID_CONTOUR_PLOT, "Contour-plot", "Contour-plot\nContour-plot", "contour_plot", kView, MResView,
     [](Ctx& c) { MR(c).OnContourPlot(); },
     [](const Ctx& c, Ui& ui) {
       // Whether a contour plot is possible and whether it is shown are two separate questions to
       // the view, so the item can be checked and disabled at once.
       ui.Enable(MR(c).CanContourPlot());
       // ContourCheck() delivers the check state itself and its value goes through unchanged,
       // leaving the view free to report more than on and off.
       ui.SetCheck(MR(c).ContourCheck());
     }},
    {ID_TWO_DIMENSIONAL, "Two-&dimensional", "Show the results in the section plane\nTwo-dimensional", nullptr, kView,
     ResView, [](Ctx& c) { R(c).OnTwoDimensional(); },
     [](const Ctx& c, Ui& ui) { StyleCheckRule(c, ui, kResTwoDimensional); }},
    {ID_COLOR_PLOT, "&Colorplot", "Show the stresses as colours\nColorplot", nullptr, kView, ResView,
     [](Ctx& c) { R(c).OnColorPlot(); }, [](const Ctx& c, Ui& ui) { StyleCheckRule(c, ui, kResColorPlot); }},
    {ID_WIREFRAME, "&Wireframe", "Show the stress surface as a wire frame\nWireframe", nullptr, kView, ResView,
     [](Ctx& c) { R(c).OnWireframe(); }, [](const Ctx& c, Ui& ui) { StyleCheckRule(c, ui, kResWireframe); }},
    {ID_LIGHTING, "&Lighting", "Light the stress surface\nLighting", nullptr, kView, ResView,
     [](Ctx& c) { R(c).OnLighting(); },
     [](const Ctx& c, Ui& ui) {
       // The return value decides whether lighting can be chosen. The call comes before m_uiStyle
       // is read, so the check mark reflects the style as it stands after UpdateLighting(); keep
       // this order.
       ui.Enable(R(c).UpdateLighting());
       // Reads the bit directly and not through StyleCheckRule, so lighting shows only on or off
       // here, never the indeterminate state, and is not enabled unconditionally.
       ui.SetCheck((R(c).m_uiStyle & kResLighting) ? 1 : 0);
     }},
    {ID_AXES_INCREASE, "Increase Axes", "Increases the scaling-factor of the Axes by 10%\nIncrease Axes",
     "axes_increase", kView, ResView, [](Ctx& c) { R(c).ScaleAxis(kAxesAll, true); }, nullptr},
    {ID_AXES_DECREASE, "Decrease Axes", "Decreases the scaling-factor of the Axes by 10%\nDecrease Axes",
     "axes_decrease", kView, ResView, [](Ctx& c) { R(c).ScaleAxis(kAxesAll, false); }, nullptr},
    {ID_AXES_NORMALIZE, "Normalize Axis", "Sets the scaling of axis to 1\nNormalize Axis", "axes_normalize", kView,
     ResView, [](Ctx& c) { R(c).OnNormalizeAxes(); }, nullptr},
    {ID_AXIS_X_INCREASE, "Increase X-Axis", "Increases the scaling-factor of the X-Axis by 10%\nIncrease X-Axis",
     "axis_x_increase", kView, ResView, [](Ctx& c) { R(c).ScaleAxis(kAxisX, true); }, nullptr},
    {ID_AXIS_X_DECREASE, "Decrease X-Axis", "Decreases the scaling-factor of the X-Axis by 10%\nDecrease X-Axis",
     "axis_x_decrease", kView, ResView, [](Ctx& c) { R(c).ScaleAxis(kAxisX, false); }, nullptr},
    {ID_AXIS_Y_INCREASE, "Increase Y-Axis", "Increases the scaling-factor of the Y-Axis by 10%\nIncrease Y-Axis",
     "axis_y_increase", kView, ResView, [](Ctx& c) { R(c).ScaleAxis(kAxisY, true); }, nullptr},
    {ID_AXIS_Y_DECREASE, "Decrease Y-Axis", "Decreases the scaling-factor of the Y-Axis by 10%\nDecrease Y-Axis",
     "axis_y_decrease", kView, ResView, [](Ctx& c) { R(c).ScaleAxis(kAxisY, false); }, nullptr},
    {ID_AXIS_Z_INCREASE, "Increase Z-Axis", "Increases the scaling-factor of the Z-Axis by 10%\nIncrease Z-Axis",
     "axis_z_increase", kView, ResView, [](Ctx& c) { R(c).ScaleAxis(kAxisZ, true); }, nullptr},
    {ID_AXIS_Z_DECREASE, "Decrease Z-Axis", "Decreases the scaling-factor of the Z-Axis by 10%\nDecrease Z-Axis",
     "axis_z_decrease", kView, ResView, [](Ctx& c) { R(c).ScaleAxis(kAxisZ, false); }, nullptr},
    {ID_EXTRUDE, "Perspective", "Show the beam extruded in perspective\nPerspective", "extrude", kView, ResView,
     [](Ctx& c) { R(c).OnExtrude(); }, [](const Ctx& c, Ui& ui) { Check(ui, R(c).IsPerspective()); }},
    {ID_EXTRUSION_DECREASE, "Decrease extrusion", "Decrease extrusion\nDecrease extrusion", "extrusion_decrease", kView,
     ResView, [](Ctx& c) { R(c).OnExtrusionDecrease(); }, PerspectiveRule},
    {ID_EXTRUSION_INCREASE, "Increase extrusion", "Increase extrusion\nIncrease extrusion", "extrusion_increase", kView,
     ResView, [](Ctx& c) { R(c).OnExtrusionIncrease(); }, PerspectiveRule},
    {ID_DISTANCE_INCREASE, "Increase distance", "Increase camera-distance\nIncrease distance", "distance_increase",
     kView, ResView, [](Ctx& c) { R(c).OnDistanceIncrease(); }, PerspectiveRule},
    {ID_DISTANCE_DECREASE, "Decrease distance", "Decrease camera-distance\nDecrease distance", "distance_decrease",
     kView, ResView, [](Ctx& c) { R(c).OnDistanceDecrease(); }, PerspectiveRule},
    {ID_LOCAL_ORIGIN, "&Local origin", "Turn the view about the local origin\nLocal origin", nullptr, kView, ResView,
     [](Ctx& c) { R(c).OnLocalOrigin(); }, [](const Ctx& c, Ui& ui) { ui.Enable(R(c).CanLocalOrigin()); }},
    {ID_SHEAR_CENTER, "&Shear-center", "Turn the view about the shear centre\nShear-center", nullptr, kView, ResView,
     [](Ctx& c) { R(c).OnShearCenter(); }, [](const Ctx& c, Ui& ui) { ui.Enable(R(c).CanShearCenter()); }},
    {ID_SNAP_CLIENT, "Copy &picture", "Copy the picture of the view to the clipboard\nCopy picture", nullptr, kView,
     ResView, [](Ctx& c) { dynamic_cast<CResWidget*>(c.view)->SnapClient(); }, nullptr},
    {ID_CLIP_PLANES, "Clip &planes...", "Clip the results with up to six planes and set the stress scale\nClip planes",
     "clip_planes", kView, ResView, [](Ctx& c) { APSDlgClipPlane::Open(c.frame); }, nullptr},

    // ---- the thin-walled result view ----
    {ID_RESULT_FINER, "&Finer\tCtrl+Alt+UP", "More stress points along the segments\nFiner (Ctrl+Alt+Up)", "finer",
     kView, ThinResultView, [](Ctx& c) { ThinResult(c)->OnFiner(); },
     [](const Ctx& c, Ui& ui) { ui.Enable(ThinResult(c)->CanFiner()); }},
    {ID_RESULT_COARSER, "C&oarser\tCtrl+Alt+DOWN", "Fewer stress points along the segments\nCoarser (Ctrl+Alt+Down)",
     "coarser", kView, ThinResultView, [](Ctx& c) { ThinResult(c)->OnCoarser(); },
     [](const Ctx& c, Ui& ui) { ui.Enable(ThinResult(c)->CanCoarser()); }},

    // ---- combo buttons (their own notifications; the table gives their tool tips) ----
    {ID_COMBO_SELECT_FILTER, nullptr, "Selection filter\nSelection filter", nullptr, kMain, nullptr, nullptr, nullptr},
    {ID_BUTTON_MATERIAL, nullptr, "Active material\nActive material", nullptr, kMain, nullptr, nullptr, nullptr},
    {ID_BUTTON_WIDTH, nullptr, "Active width\nActive width", nullptr, kMain, nullptr, nullptr, nullptr},
    {ID_COMBO_GRID, nullptr, "Grid spacing\nGrid spacing", nullptr, kMain, nullptr, nullptr, nullptr},
};

}  // namespace

// The only way to the table from other files. It returns a reference to the one constant vector,
// which is never resized, so pointers to its rows stay valid while the program runs. The vector is
// filled during static initialisation; initialisers of globals in other files must not call this,
// as the order between files is not fixed.
const std::vector<CCommand>& CommandTable() { return kTable; }
