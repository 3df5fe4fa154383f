// The light and colour-scale pages of the "View Options" sheet.
#include "shell/frame_pages.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "dialogs/qt/common.h"
#include "mfc/format.h"
#include "shell/ui_service.h"

namespace {

// Palette files are small: anything larger is no palette.
constexpr qint64 kMaxPaletteBytes = 64 * 1024;

// A float as the decimal number with the fewest digits that is the same float (0.1f, not
// 0.100000001490116), so that a field shows no noise of the float.
double FloatValue(float f) {
  // Prints with 1 to 8 significant digits and takes the first text that reads back as the same
  // float: 0.1f already passes with one digit, as 1e-01. A float that needs a ninth digit is
  // returned simply widened.
  for (int digits = 1; digits < 9; ++digits) {
    const double d = std::strtod(TvlFormatStd("%.*e", digits - 1, (double)f).c_str(), nullptr);
    if ((float)d == f) return d;
  }
  return f;
}

bool ReadNumber(const QLineEdit* edit, double& value) {
  // A field left as shown reads as its exact value.
  QByteArray bytes = QByteArray(TextOf(edit).GetString()).trimmed();
  if (bytes.isEmpty()) return false;
  char* end = nullptr;
  value = std::strtod(bytes.constData(), &end);
  // The number must fill the whole text: "1.5x" stops at the x and fails. strtod also accepts
  // "inf" and "nan", which isfinite refuses.
  return end && *end == '\0' && std::isfinite(value);
}

}  // namespace

// ---- light ----

APSPPLight::APSPPLight(std::function<void()> redraw, QWidget* parent)
    : CTvlPropertyPage("Light", parent), m_redraw(std::move(redraw)) {
  auto* layout = new QVBoxLayout(this);
  auto* direction = new QGroupBox("Light direction (towards the light, seen from the viewer)", this);
  auto* form = new QFormLayout(direction);
  const char* labels[3] = {"&X (right)", "&Y (up)", "&Z (towards the viewer)"};
  for (int i = 0; i < 3; ++i) {
    m_pPosition[i] = new QLineEdit(direction);
    ShowField(m_pPosition[i], FloatValue(fLightPosition[i]));
    m_pPosition[i]->setObjectName(QString("LightPosition%1").arg(i));
    form->addRow(labels[i], m_pPosition[i]);
    // textEdited reports the user's typing and not a setText, so filling the field does not mark
    // the page as modified.
    connect(m_pPosition[i], &QLineEdit::textEdited, this, [this] { SetModified(); });
  }
  layout->addWidget(direction);
  auto* intensity = new QGroupBox("Intensity", this);
  auto* form2 = new QFormLayout(intensity);
  auto percent = [this, intensity](float value) {
    auto* box = new QSpinBox(intensity);
    box->setRange(0, 100);
    box->setSuffix(" %");
    // Set before the signal is connected, so the initial value does not count as a change. An
    // intensity of 0.35 shows as 35 %.
    box->setValue((int)std::lround(value * 100.0f));
    connect(box, qOverload<int>(&QSpinBox::valueChanged), this, [this] { SetModified(); });
    return box;
  };
  // One box stands for red, green and blue: it is filled from the first component, and OnApply
  // writes its value to all three.
  m_pAmbient = percent(fLightAmbient[0]);
  m_pAmbient->setObjectName("LightAmbient");
  m_pDiffuse = percent(fLightDiffuse[0]);
  m_pDiffuse->setObjectName("LightDiffuse");
  form2->addRow("&Ambient", m_pAmbient);
  form2->addRow("&Diffuse", m_pDiffuse);
  layout->addWidget(intensity);
  layout->addStretch();
}

// Fills position only when all three fields hold numbers and at least one is not 0, since a zero
// vector has no direction. On false the caller's array is untouched.
bool APSPPLight::Read(float position[3]) const {
  double v[3];
  for (int i = 0; i < 3; ++i) {
    if (!ReadNumber(m_pPosition[i], v[i])) return false;
  }
  if (v[0] == 0.0 && v[1] == 0.0 && v[2] == 0.0) return false;
  for (int i = 0; i < 3; ++i) position[i] = (float)v[i];
  return true;
}

bool APSPPLight::OnKillActive() {
  float position[3];
  if (Read(position)) return true;
  ShellUi()->MessageBox("Enter three numbers for the light direction, not all of them 0.", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

bool APSPPLight::OnApply() {
  float position[3];
  if (!Read(position)) {
    // Called for its message: the fields have just failed the same test.
    OnKillActive();
    return false;
  }
  for (int i = 0; i < 3; ++i) fLightPosition[i] = position[i];
  fLightPosition[3] = 0.0f;  // a direction: the light is far away
  // Turns the percentage back into a fraction: 35 becomes 0.35.
  const float ambient = m_pAmbient->value() * 0.01f, diffuse = m_pDiffuse->value() * 0.01f;
  for (int i = 0; i < 3; ++i) {
    fLightAmbient[i] = ambient;
    fLightDiffuse[i] = diffuse;
  }
  fLightAmbient[3] = fLightDiffuse[3] = 1.0f;
  // Comes after all light values are set, so the view is not drawn with a half-changed light.
  if (m_redraw) m_redraw();
  return CTvlPropertyPage::OnApply();
}

// ---- colour scale ----

QString APSPPColorScale::s_currentScale;

// The order is fixed by BuiltInRamp, which picks the ramp by the position in this list; a new name
// needs its own branch there.
const QStringList& APSPPColorScale::BuiltInScales() {
  static const QStringList names = {"Rainbow", "Grey scale", "Blue - white - red"};
  return names;
}

void BuiltInRamp(int index, double ramp[kHueRampSize][4]) {
  HueDefaultRamp(ramp);
  // Index 0, and any index without a ramp of its own, keeps the default ramp just filled in.
  if (index <= 0 || index > 2) return;
  for (int i = 0; i < kHueRampSize; ++i) {
    const double t = i / double(kHueRampSize - 1);
    if (index == 1) {
      ramp[i][0] = ramp[i][1] = ramp[i][2] = t;  // black to white
    } else {
      // Blue (0, 0, 1) to white at the middle to red (1, 0, 0).
      const double u = t < 0.5 ? t * 2.0 : (1.0 - t) * 2.0;
      // Red and blue stay full on their own half while the other components follow u: t = 0.25
      // gives (0.5, 0.5, 1), t = 0.75 gives (1, 0.5, 0.5).
      ramp[i][0] = t < 0.5 ? u : 1.0;
      ramp[i][1] = u;
      ramp[i][2] = t < 0.5 ? 1.0 : u;
    }
    ramp[i][3] = 1.0;
  }
}

// Reads one colour per line as three whole numbers from 0 to 255 and stretches the colours over
// the full ramp. The ramp is written after the last check, so a failed parse leaves it unchanged;
// error may be null.
bool ParsePalette(const QByteArray& text, double ramp[kHueRampSize][4], QString* error) {
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (text.size() > kMaxPaletteBytes) return fail("The palette file is too large.");
  std::vector<std::array<double, 3>> colours;
  int lineNo = 0;
  for (const QByteArray& raw : text.split('\n')) {
    ++lineNo;
    const QByteArray line = raw.trimmed();
    // Skipped lines have already been counted, so the line number in a message matches the file.
    if (line.isEmpty() || line.startsWith('#')) continue;
    // simplified() turns each run of blanks or tabs into one space, so aligned columns do not
    // yield empty parts.
    const QList<QByteArray> parts = line.simplified().split(' ');
    if (parts.size() != 3) return fail(QString("Line %1 of the palette does not hold three numbers.").arg(lineNo));
    std::array<double, 3> c{};
    for (int k = 0; k < 3; ++k) {
      bool ok = false;
      const int v = parts[k].toInt(&ok);
      if (!ok || v < 0 || v > 255)
        return fail(QString("Line %1 of the palette holds a value outside 0 to 255.").arg(lineNo));
      c[k] = v / 255.0;
    }
    if (colours.size() == kHueRampSize) return fail("The palette holds more than 256 colours.");
    colours.push_back(c);
  }
  // The interpolation below needs a pair of neighbouring colours.
  if (colours.size() < 2) return fail("The palette holds fewer than two colours.");
  const double last = double(colours.size() - 1);
  for (int i = 0; i < kHueRampSize; ++i) {
    const double at = i / double(kHueRampSize - 1) * last;
    // At the end of the ramp the position equals the last colour's index, and the limit keeps k +
    // 1 inside the list: with three colours the last entry has at = 2, k = 1 and f = 1, which is
    // exactly the third colour.
    const int k = std::min((int)std::floor(at), (int)colours.size() - 2);
    const double f = at - k;
    for (int c = 0; c < 3; ++c) ramp[i][c] = colours[k][c] + f * (colours[k + 1][c] - colours[k][c]);
    ramp[i][3] = 1.0;
  }
  return true;
}

APSPPColorScale::APSPPColorScale(const QString& paletteFolder, std::function<void()> redraw, QWidget* parent)
    : CTvlPropertyPage("Color scale", parent), m_folder(paletteFolder), m_redraw(std::move(redraw)) {
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* label = new QLabel("&Color scale", this);
  m_pScales = new QComboBox(this);
  m_pScales->setObjectName("ColorScales");
  label->setBuddy(m_pScales);
  m_pScales->addItems(BuiltInScales());
  // The palette files of the program's palette folder, by name.
  const QStringList files = QDir(m_folder).entryList({"*.pal"}, QDir::Files, QDir::Name);
  // The item data holds the file's path. Built-in scales have none, and that is how Ramp tells the
  // two kinds apart.
  for (const QString& f : files) m_pScales->addItem(QFileInfo(f).completeBaseName(), m_folder + f);
  int current = s_currentScale.isEmpty() ? 0 : m_pScales->findText(s_currentScale, Qt::MatchExactly);
  // A scale whose file has gone is not found (-1) and falls back to the first entry. Selected
  // before the signal is connected, so opening the page does not mark it as modified.
  m_pScales->setCurrentIndex(current < 0 ? 0 : current);
  row->addWidget(label);
  row->addWidget(m_pScales, 1);
  layout->addLayout(row);
  m_pPreview = new QLabel(this);
  m_pPreview->setObjectName("ColorScalePreview");
  m_pPreview->setMinimumHeight(24);
  layout->addWidget(m_pPreview);
  layout->addStretch();
  connect(m_pScales, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
    SetModified();
    ShowPreview();
  });
  ShowPreview();
}

bool APSPPColorScale::Ramp(int index, double ramp[kHueRampSize][4], QString* error) const {
  const QString path = m_pScales->itemData(index).toString();
  if (path.isEmpty()) {
    BuiltInRamp(index, ramp);
    return true;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QString("The palette file %1 cannot be read.").arg(path);
    return false;
  }
  // One byte more than allowed is enough for ParsePalette to refuse a large file without loading
  // all of it.
  const QByteArray text = file.read(kMaxPaletteBytes + 1);
  QString why;
  if (!ParsePalette(text, ramp, &why)) {
    if (error) *error = QString("%1\n%2").arg(path, why);
    return false;
  }
  return true;
}

void APSPPColorScale::ShowPreview() {
  double ramp[kHueRampSize][4];
  QImage image(kHueRampSize, 1, QImage::Format_RGB32);
  // A palette that cannot be used shows as plain grey, with no message while the user browses;
  // OnApply reports the reason.
  if (!Ramp(m_pScales->currentIndex(), ramp, nullptr)) {
    image.fill(Qt::gray);
  } else {
    for (int i = 0; i < kHueRampSize; ++i)
      image.setPixelColor(i, 0, QColor::fromRgbF(ramp[i][0], ramp[i][1], ramp[i][2]));
  }
  m_pPreview->setPixmap(QPixmap::fromImage(image.scaled(kHueRampSize, 20)));
}

bool APSPPColorScale::OnApply() {
  double ramp[kHueRampSize][4];
  QString error;
  if (!Ramp(m_pScales->currentIndex(), ramp, &error)) {
    ShellUi()->MessageBox(ToCp1252(error), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // ramp is a local array here, so sizeof covers all its rows; dColorIndex must have the same size
  // and layout.
  std::memcpy(dColorIndex, ramp, sizeof ramp);
  // Kept by name for the next time the page is built, and only once the scale has really been
  // applied.
  s_currentScale = m_pScales->currentText();
  if (m_redraw) m_redraw();
  return CTvlPropertyPage::OnApply();
}
