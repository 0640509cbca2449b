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

MainWindow::MainWindow(Program& program)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      trayIcon(program.platform.notificationArea()),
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
  queryBox->setFocus();
}

void MainWindow::attachDialogs(SettingsWindow& settings, AboutWindow& about,
                               ColoursWindow& colours) {
  settings_ = &settings;
  about_ = &about;
  colours_ = &colours;
}

void MainWindow::buildControls(QWidget& client) {
  queryLabel = label(client, "Label1", fromCp1251(texts::kQueryLabel));
  place(*queryLabel, 0, 8, 96, 16);
  fitWidthToText(*queryLabel);

  queryBox = named(new QLineEdit(&client), "Edit1");
  queryBox->setFont(controlFont());
  auto* validator = new Cp1251Validator(Cp1251Validator::Case::Lower, queryBox);
  validator->unifyApostrophes();
  validator->onRefused([this] { refusedInput(); });
  queryBox->setValidator(validator);
  place(*queryBox, 8, 32, 385, 24);
  queryBox->setAccessibleName(queryLabel->text().trimmed());

  // The status label and the results box are the look-up's sinks.
  statusLabel = &status_.label();
  statusLabel->setParent(&client);
  named(statusLabel, "Label2")->setTextFormat(Qt::PlainText);
  statusLabel->setText(fromCp1251(texts::kStatusIdle));
  place(*statusLabel, 0, 64, 80, 16);
  fitWidthToText(*statusLabel);

  copyButton = named(new QPushButton(fromCp1251(texts::kCopyButton), &client), "Button1");
  copyButton->setFont(controlFont());
  copyButton->setFocusPolicy(Qt::NoFocus);
  place(*copyButton, 104, 64, 105, 17);

  hideButton = named(new QPushButton(fromCp1251(texts::kHideButton), &client), "Image3");
  hideButton->setFont(controlFont());
  hideButton->setFocusPolicy(Qt::NoFocus);
  place(*hideButton, 288, 64, 105, 17);

  resultsBox = &results_.box();
  resultsBox->setParent(&client);
  makeWindowTextBox(*named(resultsBox, "Label3"));
  resultsBox->setFocusPolicy(Qt::StrongFocus);
  place(*resultsBox, 8, 96, 385, 137);
  resultsBox->setAccessibleName(statusLabel->text().trimmed());

  // A frame only: the radio buttons lie over it but belong to the window, so they exclude
  // each other there.
  directionGroup =
      named(new GroupFrame(fromCp1251(texts::kDirectionFrame), &client), "RadioGroup1");
  directionGroup->setFocusPolicy(Qt::NoFocus);
  place(*directionGroup, 416, 8, 121, 73);
  fromBelarusian =
      named(new QRadioButton(fromCp1251(texts::kFromBelarusian), &client), "RadioButton1");
  place(*fromBelarusian, 424, 24, 105, 17);
  fromBelarusian->setChecked(true);
  fromRussian = named(new QRadioButton(fromCp1251(texts::kFromRussian), &client), "RadioButton2");
  place(*fromRussian, 424, 48, 81, 25);
  for (QRadioButton* button : {fromBelarusian, fromRussian}) {
    button->setAccessibleName(button->text());
    button->setAccessibleDescription(directionGroup->title());
  }

  // The ornament, and over it a blank picture of the same size that only takes the clicks.
  ornament = named(new ClickLabel(&client), "Image2");
  ornament->setPixmap(resources::transparentPicture(resources::kOrnament));
  place(*ornament, 432, 88, 92, 94);
  ornamentCover = named(new ClickLabel(&client), "Image1");
  ornamentCover->setPixmap(resources::transparentPicture(resources::kBlank));
  place(*ornamentCover, 432, 88, 92, 94);

  makerLabel = named(new ClickLabel(fromCp1251(texts::kMakerLabel), &client), "Label5");
  makerLabel->setTextFormat(Qt::PlainText);
  place(*makerLabel, 434, 200, 89, 16);
  fitWidthToText(*makerLabel);
  // The ornament is a picture; the blank one over it is what a click reaches, and it opens the
  // about box as the menu item of that name does.
  ornament->setAccessibleName(fromCp1251(texts::kOrnamentName));
  ornamentCover->setAccessibleName(fromCp1251(texts::kMenuAboutMaker));

  creditLine = label(client, "Label4", resources::text(resources::kCreditLine));
  creditLine->setFont(windowFont());
  {
    QPalette palette = creditLine->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    creditLine->setPalette(palette);
  }
  place(*creditLine, 431, 216, 106, 16);
  fitWidthToText(*creditLine);

  // Tab reaches only the checked radio button; the arrow keys move between the two.
  const auto tabStopOnChecked = [](QRadioButton* button, bool checked) {
    button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
  };
  for (QRadioButton* button : {fromBelarusian, fromRussian}) {
    tabStopOnChecked(button, button->isChecked());
    connect(button, &QRadioButton::toggled, button,
            [button, tabStopOnChecked](bool checked) { tabStopOnChecked(button, checked); });
  }
  setTabOrder(queryBox, fromBelarusian);
  setTabOrder(fromBelarusian, fromRussian);
  setTabOrder(fromRussian, resultsBox);

  connectGuarded(queryBox, &QLineEdit::returnPressed, this, [this] { onQueryKeyPress(kEnter); });
  connectGuarded(copyButton, &QPushButton::clicked, this, [this] { onCopyClick(); });
  connectGuarded(hideButton, &QPushButton::clicked, this, [this] { onTrayIconClick(); });
  for (ClickLabel* about : {ornament, ornamentCover, makerLabel})
    about->onClick([this] { onAboutMakerChosen(); });
}

void MainWindow::buildMenu() {
  QMenuBar* bar = menuBar();
  // The menus use the desktop's menu font, not the window's.
  bar->setFont(desktopFont("QMenuBar"));
  fileMenu = named(bar->addMenu(fromCp1251(texts::kMenuFile)), "N1");
  exitAction = named(fileMenu->addAction(fromCp1251(texts::kMenuExit)), "N3");
  exitAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));

  optionsMenu = named(bar->addMenu(fromCp1251(texts::kMenuOptions)), "N8");
  settingsAction = named(optionsMenu->addAction(fromCp1251(texts::kMenuSettings)), "N4");
  coloursAction = named(optionsMenu->addAction(fromCp1251(texts::kMenuColours)), "N2");

  helpMenu = named(bar->addMenu(fromCp1251(texts::kMenuHelp)), "Help1");
  siteAction = named(helpMenu->addAction(fromCp1251(texts::kMenuSite)), "N5");
  helpSeparator = named(helpMenu->addSeparator(), "N9");
  aboutMakerAction = named(helpMenu->addAction(fromCp1251(texts::kMenuAboutMaker)), "N6");
  aboutProgramAction = named(helpMenu->addAction(fromCp1251(texts::kMenuAboutProgram)), "N7");
  for (QMenu* menu : {fileMenu, optionsMenu, helpMenu}) menu->setFont(desktopFont("QMenu"));

  connectGuarded(exitAction, &QAction::triggered, this, [this] { onExitChosen(); });
  connectGuarded(settingsAction, &QAction::triggered, this, [this] { onSettingsChosen(); });
  connectGuarded(coloursAction, &QAction::triggered, this, [this] { onColoursChosen(); });
  connectGuarded(siteAction, &QAction::triggered, this, [this] { onSiteChosen(); });
  connectGuarded(aboutMakerAction, &QAction::triggered, this, [this] { onAboutMakerChosen(); });
  connectGuarded(aboutProgramAction, &QAction::triggered, this, [this] { onAboutProgramChosen(); });
}

void MainWindow::buildTrayIcon() {
  // Identifier 1, no tip, the program's own icon until the icon file replaces it.
  QFile builtIn(QString::fromLatin1(resources::kIcon));
  if (builtIn.open(QIODevice::ReadOnly))
    trayIcon.Icon().loadFromData(builtIn.readAll().toStdString());
  trayIcon.SetTaskIconID(1);
  trayIcon.OnClick = [this](TaskIcon&) { runGuarded([this] { onTrayIconClick(); }); };
}

void MainWindow::onQueryKeyPress(char key) {
  if (key != kEnter) return;
  const std::string query = toCp1251(queryBox->text()).value_or(std::string());
  const LookupRequest request{
      query,
      settings_->values().appendResults,
      fromBelarusian->isChecked() ? Direction::FromBelarusian : Direction::FromRussian,
      results_,
      status_,
      [this](const std::string& cleaned) { queryBox->setText(fromCp1251(cleaned)); }};
  // A list still coming from the look-up before goes in first.
  results_.finishFilling();
  try {
    runLookup(program_.dictionary.file, request);
  } catch (...) {
    results_.flush();  // the lines found before the failure stay
    throw;
  }
  results_.flush();
  if (results_.filling()) {
    // The status line says the look-up is done only once its last line is in the box.
    const QString done = statusLabel->text();
    status_.setStatus(texts::kStatusSearching);
    results_.whenFilled([this, done] {
      statusLabel->setText(done);
      fitWidthToText(*statusLabel);
    });
  }
}

void MainWindow::refusedInput() {
  // Refused text must not vanish without a word: a sound, and what was wrong next to the box.
  program_.platform.beep();
  tipAtQueryBox(fromCp1251(texts::kNotInCodePage));
}

void MainWindow::tipAtQueryBox(const QString& text) {
  QToolTip::showText(queryBox->mapToGlobal(QPoint(0, queryBox->height())), text, queryBox);
}

void MainWindow::onTrayIconClick() {
  // Read from the window itself each time: the window manager may have restored or minimised it.
  if (isVisible() && !isMinimized()) {
    if (trayIcon.Active())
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

void MainWindow::showAtFront() {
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

void MainWindow::lookUpFromOutside(QString text, CommandDirection direction) {
  if (!isEnabled()) {
    program_.platform.beep();
    return;
  }
  // Line breaks, tabs and other control characters count as spaces: they are never typed into
  // the box.
  for (QChar& c : text)
    if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
  text = text.simplified().left(queryBox->maxLength());
  if (direction == CommandDirection::FromBelarusian) fromBelarusian->setChecked(true);
  if (direction == CommandDirection::FromRussian) fromRussian->setChecked(true);
  if (text.isEmpty()) return;
  int position = 0;
  // The query box's own rule: lower case, the code page, the apostrophe; refused text is
  // reported by it and leaves the box as it was.
  if (queryBox->validator()->validate(text, position) == QValidator::Invalid) return;
  queryBox->setText(text);
  onQueryKeyPress(kEnter);
}

void MainWindow::lookUpSelection(const QString& selection, CommandDirection direction) {
  const SelectedWord selected = firstSelectedWord(selection.toStdString());
  if (selected.kind != SelectedWord::Kind::Word) {
    tipAtQueryBox(fromCp1251(selected.kind == SelectedWord::Kind::None
                                 ? texts::kNoSelectedWord
                                 : texts::kSelectedWordTooLong));
    return;
  }
  lookUpFromOutside(QString::fromStdString(selected.word), direction);
}

void MainWindow::onCopyClick() {
  results_.finishFilling();
  const QTextCursor cursor = resultsBox->textCursor();
  if (!cursor.hasSelection()) return;
  program_.platform.setClipboardText(cursor.selection().toPlainText());
}

void MainWindow::onExitChosen() {
  Program& p = program_;
  if (settings_->values().confirmExit) {
    const auto answer =
        p.platform.messageBox({fromCp1251(texts::kExitQuestion), fromCp1251(texts::kExitCaption),
                               QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel});
    if (answer != QMessageBox::Ok) return;
  }
  p.platform.terminate();
}

void MainWindow::onSiteChosen() {
  program_.platform.openUrl(readmeAddress(QUrl(QString::fromLatin1(texts::kSiteAddress)),
                                          QCoreApplication::applicationDirPath()));
}

void MainWindow::onSettingsChosen() {
  setEnabled(false);
  settings_->window().setEnabled(true);
  settings_->window().setVisible(true);
  if (program_.dictionary.pathValid)
    program_.dictionary.file.assign(nativePath(settings_->dictionaryPath()));
}

void MainWindow::onColoursChosen() {
  setEnabled(false);
  colours_->window().setEnabled(true);
  colours_->window().setVisible(true);
}

void MainWindow::onAboutMakerChosen() {
  openAboutBox(texts::kAboutMakerCaption, about_->makerText());
}

void MainWindow::onAboutProgramChosen() {
  openAboutBox(texts::kAboutProgramCaption, about_->programText());
}

void MainWindow::openAboutBox(const char* caption, QWidget& text) {
  QWidget& box = about_->window();
  box.setEnabled(true);
  box.setWindowTitle(fromCp1251(caption));
  box.setVisible(true);
  setEnabled(false);
  text.setVisible(true);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  askForTitleBarButtons(*this, TitleBarButtons::CloseOnly);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // While a dialog is up the main window takes no input, its close button included.
  if (!isEnabled()) {
    event->ignore();
    return;
  }
  event->accept();
  runGuarded([this] { program_.platform.terminate(); });
}

}  // namespace kardyl
