#include "app/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QMenuBar>
#include <QPalette>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QUrl>
#include <QWindow>

#include "app/ReadmeAddress.h"
#include "files/QueryText.h"
#include "lookup/LookupRequest.h"
#include "lookup/Texts.h"
#include "resources/Resources.h"
#include "ui/Cp1251Validator.h"
#include "ui/Guarded.h"
#include "ui/Paths.h"
#include "ui/Platform.h"
#include "ui/QtText.h"
#include "ui/Texts.h"
#include "ui/WindowFrame.h"
#include "ui/WindowLinks.h"
#include "ui/WindowStyle.h"

namespace kardyl {

namespace {

constexpr int kClientWidth = 548;
constexpr int kClientHeight = 243;
constexpr char kEnter = 13;

template <class Widget>
Widget* named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// The desktop's font for a kind of widget, set in full so that nothing of the window's bold font
// reaches it.
QFont desktopFont(const char* widgetClass) {
  QFont font = QApplication::font(widgetClass);
  font.setResolveMask(QFont::AllPropertiesResolved);
  return font;
}

QLabel* label(QWidget& parent, const char* name, const QString& text) {
  auto* l = named(new QLabel(text, &parent), name);
  l->setTextFormat(Qt::PlainText);
  return l;
}

}  // namespace

TForm1::TForm1(Program& program)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      TaskIcon1(program.platform.notificationArea()),
      program_(program),
      results_(*new QPlainTextEdit),
      status_(*new QLabel) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(fromCp1251(texts::kMainCaption));
  setWindowIcon(QIcon(QString::fromLatin1(resources::kIcon)));
  setFont(windowFont());

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  client->setFixedSize(kClientWidth, kClientHeight);
  setCentralWidget(client);
  buildControls(*client);
  buildMenu();
  buildTrayIcon();
  // Single frame, not resizable: the client area plus the menu bar.
  setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
  centreOnFirstShow(*this);
  sameLookWhenDisabled(*this);
  Edit1->setFocus();
}

void TForm1::attachDialogs(SettingsWindow& settings, AboutWindow& about, ColoursWindow& colours) {
  settings_ = &settings;
  about_ = &about;
  colours_ = &colours;
}

void TForm1::buildControls(QWidget& client) {
  Label1 = label(client, "Label1", fromCp1251(texts::kQueryLabel));
  place(*Label1, 0, 8, 96, 16);
  fitWidthToText(*Label1);

  Edit1 = named(new QLineEdit(&client), "Edit1");
  Edit1->setFont(controlFont());
  auto* validator = new Cp1251Validator(Cp1251Validator::Case::Lower, Edit1);
  validator->unifyApostrophes();
  validator->onRefused([this] { refusedInput(); });
  Edit1->setValidator(validator);
  place(*Edit1, 8, 32, 385, 24);
  Edit1->setAccessibleName(Label1->text().trimmed());

  // The status label and the results box are the look-up's sinks.
  Label2 = &status_.label();
  Label2->setParent(&client);
  named(Label2, "Label2")->setTextFormat(Qt::PlainText);
  Label2->setText(fromCp1251(texts::kStatusIdle));
  place(*Label2, 0, 64, 80, 16);
  fitWidthToText(*Label2);

  Button1 = named(new QPushButton(fromCp1251(texts::kCopyButton), &client), "Button1");
  Button1->setFont(controlFont());
  Button1->setFocusPolicy(Qt::NoFocus);
  place(*Button1, 104, 64, 105, 17);

  Image3 = named(new QPushButton(fromCp1251(texts::kHideButton), &client), "Image3");
  Image3->setFont(controlFont());
  Image3->setFocusPolicy(Qt::NoFocus);
  place(*Image3, 288, 64, 105, 17);

  Label3 = &results_.box();
  Label3->setParent(&client);
  makeWindowTextBox(*named(Label3, "Label3"));
  Label3->setFocusPolicy(Qt::StrongFocus);
  place(*Label3, 8, 96, 385, 137);
  Label3->setAccessibleName(Label2->text().trimmed());

  // A frame only: the radio buttons lie over it but belong to the window, so they exclude
  // each other there.
  RadioGroup1 = named(new GroupFrame(fromCp1251(texts::kDirectionFrame), &client), "RadioGroup1");
  RadioGroup1->setFocusPolicy(Qt::NoFocus);
  place(*RadioGroup1, 416, 8, 121, 73);
  RadioButton1 =
      named(new QRadioButton(fromCp1251(texts::kFromBelarusian), &client), "RadioButton1");
  place(*RadioButton1, 424, 24, 105, 17);
  RadioButton1->setChecked(true);
  RadioButton2 = named(new QRadioButton(fromCp1251(texts::kFromRussian), &client), "RadioButton2");
  place(*RadioButton2, 424, 48, 81, 25);
  for (QRadioButton* button : {RadioButton1, RadioButton2}) {
    button->setAccessibleName(button->text());
    button->setAccessibleDescription(RadioGroup1->title());
  }

  // The ornament, and over it a blank picture of the same size that only takes the clicks.
  Image2 = named(new ClickLabel(&client), "Image2");
  Image2->setPixmap(resources::transparentPicture(resources::kOrnament));
  place(*Image2, 432, 88, 92, 94);
  Image1 = named(new ClickLabel(&client), "Image1");
  Image1->setPixmap(resources::transparentPicture(resources::kBlank));
  place(*Image1, 432, 88, 92, 94);

  Label5 = named(new ClickLabel(fromCp1251(texts::kMakerLabel), &client), "Label5");
  Label5->setTextFormat(Qt::PlainText);
  place(*Label5, 434, 200, 89, 16);
  fitWidthToText(*Label5);
  // The ornament is a picture; the blank one over it is what a click reaches, and it opens the
  // about box as the menu item of that name does.
  Image2->setAccessibleName(fromCp1251(texts::kOrnamentName));
  Image1->setAccessibleName(fromCp1251(texts::kMenuAboutMaker));

  Label4 = label(client, "Label4", resources::text(resources::kCreditLine));
  Label4->setFont(windowFont());
  {
    QPalette palette = Label4->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    Label4->setPalette(palette);
  }
  place(*Label4, 431, 216, 106, 16);
  fitWidthToText(*Label4);

  // Tab reaches only the checked radio button; the arrow keys move between the two.
  const auto tabStopOnChecked = [](QRadioButton* button, bool checked) {
    button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
  };
  for (QRadioButton* button : {RadioButton1, RadioButton2}) {
    tabStopOnChecked(button, button->isChecked());
    connect(button, &QRadioButton::toggled, button,
            [button, tabStopOnChecked](bool checked) { tabStopOnChecked(button, checked); });
  }
  setTabOrder(Edit1, RadioButton1);
  setTabOrder(RadioButton1, RadioButton2);
  setTabOrder(RadioButton2, Label3);

  connectGuarded(Edit1, &QLineEdit::returnPressed, this, [this] { Edit1KeyPress(kEnter); });
  connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connectGuarded(Image3, &QPushButton::clicked, this, [this] { TaskIcon1Click(); });
  for (ClickLabel* about : {Image2, Image1, Label5}) about->onClick([this] { N6Click(); });
}

void TForm1::buildMenu() {
  QMenuBar* bar = menuBar();
  // The menus use the desktop's menu font, not the window's.
  bar->setFont(desktopFont("QMenuBar"));
  N1 = named(bar->addMenu(fromCp1251(texts::kMenuFile)), "N1");
  N3 = named(N1->addAction(fromCp1251(texts::kMenuExit)), "N3");
  N3->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));

  N8 = named(bar->addMenu(fromCp1251(texts::kMenuOptions)), "N8");
  N4 = named(N8->addAction(fromCp1251(texts::kMenuSettings)), "N4");
  N2 = named(N8->addAction(fromCp1251(texts::kMenuColours)), "N2");

  Help1 = named(bar->addMenu(fromCp1251(texts::kMenuHelp)), "Help1");
  N5 = named(Help1->addAction(fromCp1251(texts::kMenuSite)), "N5");
  N9 = named(Help1->addSeparator(), "N9");
  N6 = named(Help1->addAction(fromCp1251(texts::kMenuAboutMaker)), "N6");
  N7 = named(Help1->addAction(fromCp1251(texts::kMenuAboutProgram)), "N7");
  for (QMenu* menu : {N1, N8, Help1}) menu->setFont(desktopFont("QMenu"));

  connectGuarded(N3, &QAction::triggered, this, [this] { N3Click(); });
  connectGuarded(N4, &QAction::triggered, this, [this] { N8Click(); });
  connectGuarded(N2, &QAction::triggered, this, [this] { N2Click(); });
  connectGuarded(N5, &QAction::triggered, this, [this] { N5Click(); });
  connectGuarded(N6, &QAction::triggered, this, [this] { N6Click(); });
  connectGuarded(N7, &QAction::triggered, this, [this] { N7Click(); });
}

void TForm1::buildTrayIcon() {
  // Identifier 1, no tip, the program's own icon until the icon file replaces it.
  QFile builtIn(QString::fromLatin1(resources::kIcon));
  if (builtIn.open(QIODevice::ReadOnly))
    TaskIcon1.Icon().loadFromData(builtIn.readAll().toStdString());
  TaskIcon1.SetTaskIconID(1);
  TaskIcon1.OnClick = [this](TTaskIcon&) { runGuarded([this] { TaskIcon1Click(); }); };
}

void TForm1::Edit1KeyPress(char key) {
  if (key != kEnter) return;
  const std::string query = toCp1251(Edit1->text()).value_or(std::string());
  const LookupRequest request{
      query,
      settings_->values().appendResults,
      RadioButton1->isChecked() ? Direction::FromBelarusian : Direction::FromRussian,
      results_,
      status_,
      [this](const std::string& cleaned) { Edit1->setText(fromCp1251(cleaned)); }};
  // A list still coming from the look-up before goes in first.
  results_.finishFilling();
  try {
    runLookup(program_.dictionary, request);
  } catch (...) {
    results_.flush();  // the lines found before the failure stay
    throw;
  }
  results_.flush();
  if (results_.filling()) {
    // The status line says the look-up is done only once its last line is in the box.
    const QString done = Label2->text();
    status_.setStatus(texts::kStatusSearching);
    results_.whenFilled([this, done] {
      Label2->setText(done);
      fitWidthToText(*Label2);
    });
  }
}

void TForm1::refusedInput() {
  // Refused text must not vanish without a word: a sound, and what was wrong next to the box.
  program_.platform.beep();
  tipAtQueryBox(fromCp1251(texts::kNotInCodePage));
}

void TForm1::tipAtQueryBox(const QString& text) {
  QToolTip::showText(Edit1->mapToGlobal(QPoint(0, Edit1->height())), text, Edit1);
}

void TForm1::TaskIcon1Click() {
  // Read from the window itself each time: the window manager may have restored or minimised it.
  if (isVisible() && !isMinimized()) {
    if (TaskIcon1.Active())
      hide();
    else {
      // Without a tray icon a hidden window could never be shown again: keep it on the taskbar.
      showMinimized();
      minimisedWithoutTray_ = true;
    }
  } else {
    showAtFront();
  }
}

void TForm1::showAtFront() {
  // Wayland gives a program no way to restore its own minimised window; mapped anew, it comes
  // back. Without a tray (weston) "Схаваць" minimises, so this is the only way back.
  if (isVisible() && !isActiveWindow() && (isMinimized() || minimisedWithoutTray_) &&
      QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
    hide();
  minimisedWithoutTray_ = false;
  // A hidden window is mapped again in the state the window system last knew; after a restore
  // that Qt did not see as such, that can still be "minimised". Both state changes are passed on
  // even where Qt's own idea of the state is already normal.
  if (!isVisible() && windowHandle()) {
    windowHandle()->setWindowStates(Qt::WindowMinimized);
    windowHandle()->setWindowStates(Qt::WindowNoState);
  }
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

void TForm1::lookUpFromOutside(QString text, CommandDirection direction) {
  if (!isEnabled()) {
    program_.platform.beep();
    return;
  }
  // Line breaks, tabs and other control characters count as spaces: they are never typed into
  // the box.
  for (QChar& c : text)
    if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
  text = text.simplified().left(Edit1->maxLength());
  if (direction == CommandDirection::FromBelarusian) RadioButton1->setChecked(true);
  if (direction == CommandDirection::FromRussian) RadioButton2->setChecked(true);
  if (text.isEmpty()) return;
  int position = 0;
  // The query box's own rule: lower case, the code page, the apostrophe; refused text is
  // reported by it and leaves the box as it was.
  if (Edit1->validator()->validate(text, position) == QValidator::Invalid) return;
  Edit1->setText(text);
  Edit1KeyPress(kEnter);
}

void TForm1::lookUpSelection(const QString& selection, CommandDirection direction) {
  const SelectedWord selected = firstSelectedWord(selection.toStdString());
  if (selected.kind != SelectedWord::Kind::Word) {
    tipAtQueryBox(fromCp1251(selected.kind == SelectedWord::Kind::None
                                 ? texts::kNoSelectedWord
                                 : texts::kSelectedWordTooLong));
    return;
  }
  lookUpFromOutside(QString::fromStdString(selected.word), direction);
}

void TForm1::Button1Click() {
  results_.finishFilling();
  const QTextCursor cursor = Label3->textCursor();
  if (!cursor.hasSelection()) return;
  program_.platform.setClipboardText(cursor.selection().toPlainText());
}

void TForm1::N3Click() {
  Program& p = program_;
  if (settings_->values().confirmExit) {
    const auto answer =
        p.platform.messageBox({fromCp1251(texts::kExitQuestion), fromCp1251(texts::kExitCaption),
                               QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel});
    if (answer != QMessageBox::Ok) return;
  }
  p.platform.terminate();
}

void TForm1::N5Click() {
  program_.platform.openUrl(readmeAddress(QUrl(QString::fromLatin1(texts::kSiteAddress)),
                                          QCoreApplication::applicationDirPath()));
}

void TForm1::N8Click() {
  setEnabled(false);
  settings_->window().setEnabled(true);
  settings_->window().setVisible(true);
  if (program_.pathValid) program_.dictionary.assign(nativePath(settings_->dictionaryPath()));
}

void TForm1::N2Click() {
  setEnabled(false);
  colours_->window().setEnabled(true);
  colours_->window().setVisible(true);
}

void TForm1::N6Click() {
  openAboutBox(texts::kAboutMakerCaption, about_->makerText());
}

void TForm1::N7Click() {
  openAboutBox(texts::kAboutProgramCaption, about_->programText());
}

void TForm1::openAboutBox(const char* caption, QWidget& text) {
  QWidget& box = about_->window();
  box.setEnabled(true);
  box.setWindowTitle(fromCp1251(caption));
  box.setVisible(true);
  setEnabled(false);
  text.setVisible(true);
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  askForTitleBarButtons(*this, TitleBarButtons::CloseOnly);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // While a dialog is up the main window takes no input, its close button included.
  if (!isEnabled()) {
    event->ignore();
    return;
  }
  event->accept();
  runGuarded([this] { program_.platform.terminate(); });
}

}  // namespace kardyl
