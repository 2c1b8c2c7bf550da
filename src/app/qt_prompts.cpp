/*
 * Implements the prompt seam twice: QtPrompts uses Qt message boxes, input and file dialogs, a
 * working notice, an information window and a help window, while ConsolePrompts writes messages to
 * the error output and answers each question with its last choice. Every QtPrompts box and dialog
 * gets its owner from parentWindow, which prefers a visible modal or active window other than the
 * working notice and falls back to the window given to setParentWindow. QtPrompts creates one
 * working notice and one information window and keeps both for its whole life. message hides a
 * visible notice while its box runs and shows it again afterwards. showInformation gives the
 * information window an owner only while it is executed.
 */
#include "app/qt_prompts.h"

#include "app/free_text_form.h"
#include "app/help_window.h"
#include "app/startup.h"
#include "app/working_form.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <cstdio>

namespace arvelo::app {

namespace {
// Window title used when the caller passes no caption; the return after the switch is reached only
// for a value outside the four kinds.
QString defaultCaption(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error:
        return QStringLiteral("Chyba");
    case MessageKind::Warning:
        return QStringLiteral("Varování");
    case MessageKind::Information:
        return QStringLiteral("Informace");
    case MessageKind::Confirmation:
        return QStringLiteral("Potvrzení");
    }
    return kNazevProgramu;
}

// The folder a file dialog starts in: the given one, or its nearest existing
// parent, or the home folder. A folder that does not exist would make the
// dialog take its last name for a file name.
QString existingFolder(const QString& folder) {
    // An empty folder means the home folder.
    QDir dir(folder.isEmpty() ? QDir::homePath() : folder);
    while (!dir.exists()) {
        const QString before = dir.absolutePath();
        // cdUp fails, or leaves the path unchanged at a root, when no ancestor exists; returning
        // the home folder then keeps the loop from spinning.
        if (!dir.cdUp() || dir.absolutePath() == before) {
            return QDir::homePath();
        }
    }
    return dir.absolutePath();
}
} // namespace

QWidget* QtPrompts::parentWindow() const {
    // A modal window (a view, a dialog) is where the user works while it is up;
    // otherwise the active window. The working notice never owns a box.
    for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        // window() climbs to the top-level window, so a focused child widget still yields its
        // dialog or main window as the owner.
        if (w && w != m_working.get() && w->isVisible()) {
            return w->window();
        }
    }
    // May be null before setParentWindow is called; the box then has no owner.
    return m_parent;
}

// The two windows are made once here and reused by every showWorking, hideWorking, message and
// showInformation call; the information form is handed this object.
QtPrompts::QtPrompts()
    : m_working(std::make_unique<TfrmWorking>()),
      m_information(std::make_unique<TfrmFreeText>(*this)) {}

// Defined here, where the two form types are complete, because the unique_ptr members of
// forward-declared types need their full types to be deleted.
QtPrompts::~QtPrompts() = default;

Answer QtPrompts::message(MessageKind kind, const QString& text, Buttons buttons,
                          const QString& caption) {
    QMessageBox box(parentWindow());
    box.setWindowTitle(caption.isEmpty() ? defaultCaption(kind) : caption);
    box.setText(displayText(text));
    switch (kind) {
    case MessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageKind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageKind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageKind::Confirmation:
        box.setIcon(QMessageBox::Question);
        break;
    }
    struct Choice {
        Answer answer;
        QString text;
        QMessageBox::ButtonRole role;
    };
    // Choices are listed in button order; index i of choices matches index i of added, which is
    // how the clicked button is mapped back to an Answer.
    std::vector<Choice> choices;
    switch (buttons) {
    case Buttons::Ok:
        choices = {{Answer::Ok, QStringLiteral("OK"), QMessageBox::AcceptRole}};
        break;
    case Buttons::OkCancel:
        choices = {{Answer::Ok, QStringLiteral("OK"), QMessageBox::AcceptRole},
                   {Answer::Cancel, QStringLiteral("Storno"), QMessageBox::RejectRole}};
        break;
    case Buttons::YesNo:
        choices = {{Answer::Yes, QStringLiteral("&Ano"), QMessageBox::YesRole},
                   {Answer::No, QStringLiteral("&Ne"), QMessageBox::NoRole}};
        break;
    case Buttons::YesNoCancel:
        choices = {{Answer::Yes, QStringLiteral("&Ano"), QMessageBox::YesRole},
                   {Answer::No, QStringLiteral("&Ne"), QMessageBox::NoRole},
                   {Answer::Cancel, QStringLiteral("Storno"), QMessageBox::RejectRole}};
        break;
    }
    std::vector<QAbstractButton*> added;
    for (const Choice& c : choices) {
        added.push_back(box.addButton(c.text, c.role));
    }
    // The first choice (OK or Ano) is the default, so Enter picks it; each of the four Buttons
    // cases adds at least one choice, so front() has an element.
    box.setDefaultButton(qobject_cast<QPushButton*>(added.front()));
    // The notice stays on top and sits in the middle of the screen, where the
    // box appears too: it steps aside while the box is up.
    const bool noticeShown = m_working->isVisible();
    if (noticeShown) {
        m_working->hide();
    }
    box.exec();
    if (noticeShown) {
        m_working->show();
    }
    // Matches the clicked button by its position in added.
    for (size_t i = 0; i < added.size(); ++i) {
        if (box.clickedButton() == added[i]) {
            return choices[i].answer;
        }
    }
    // Closed with Esc or the close box: the last choice is the safe one.
    return choices.back().answer;
}

// ok stays false when the dialog is cancelled, giving nullopt; an accepted empty text is returned
// as an empty string.
std::optional<QString> QtPrompts::inputBox(const QString& caption, const QString& prompt,
                                           const QString& value) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parentWindow(), caption, prompt, QLineEdit::Normal, value, &ok);
    if (!ok) {
        return std::nullopt;
    }
    return text;
}

std::optional<QString> QtPrompts::openFileName(const FileRequest& r) {
    // The start path joins the nearest existing folder with the suggested file name, so the dialog
    // opens there with the name filled in.
    QString start = existingFolder(r.folder);
    if (!r.fileName.isEmpty()) {
        start = QDir(start).filePath(r.fileName);
    }
    const QString name =
        QFileDialog::getOpenFileName(parentWindow(), r.title, start, qtFilter(r.filter));
    // An empty name means the dialog was cancelled.
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return name;
}

std::optional<QString> QtPrompts::saveFileName(const FileRequest& r) {
    // A dialog object rather than the static helper, so that a default suffix can be set before it
    // runs.
    QFileDialog dialog(parentWindow(), r.title, existingFolder(r.folder), qtFilter(r.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QString ext = r.defaultExtension;
    // The suffix is kept without its dot and in lower case: ".TXT" becomes "txt", which the dialog
    // appends to a typed name that has no extension.
    if (ext.startsWith(u'.')) {
        ext.remove(0, 1);
    }
    dialog.setDefaultSuffix(ext.toLower());
    if (!r.fileName.isEmpty()) {
        dialog.selectFile(r.fileName);
    }
    // A rejected dialog and an accepted one without a selection both give nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front();
}

void QtPrompts::showWorking(const QString& message, std::function<void()> onInterrupt) {
    m_working->ZobrazitPracuji(message, std::move(onInterrupt));
}

void QtPrompts::hideWorking() {
    m_working->SkrytPracuji();
}

// Runs the pending events once, so the windows repaint and respond during a long operation.
void QtPrompts::processEvents() {
    QCoreApplication::processEvents();
}

void QtPrompts::showInformation(const QStringList& lines, const QString& saveFolder) {
    m_information->NastavitText(lines);
    m_information->NastavitAdresarUlozeni(saveFolder);
    // Modal over the window that asked, so it cannot end up behind it.
    QWidget* owner = parentWindow();
    // The check keeps the information window from being made its own owner when it is already the
    // modal or active window.
    if (owner && owner != m_information.get()) {
        m_information->setParent(owner, m_information->windowFlags());
    }
    m_information->setWindowModality(Qt::ApplicationModal);
    m_information->exec();
    // Detached again after closing, so that destroying the former owner cannot delete a window
    // that this object's unique_ptr still holds.
    m_information->setParent(nullptr, m_information->windowFlags());
}

bool QtPrompts::runDialog(QDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrompts::openDocument(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtPrompts::showHelp(const QString& path) {
    TfrmNapoveda okno(parentWindow());
    // When the page cannot be opened nothing is shown and false is returned; otherwise the help
    // window runs modally and true is returned.
    if (!okno.Otevrit(path)) {
        return false;
    }
    okno.exec();
    return true;
}

Answer ConsolePrompts::message(MessageKind kind, const QString& text, Buttons buttons,
                               const QString& caption) {
    const QString title = caption.isEmpty() ? defaultCaption(kind) : caption;
    const QString shown = withoutControlCharacters(displayText(text), true);
    // Some message texts name their kind already ("Chyba: ..."): no second prefix.
    if (shown.startsWith(title + u':')) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(shown));
    } else {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(title), qUtf8Printable(shown));
    }
    // Without a user, each question gets its last choice, the same one a Qt box returns when
    // closed: Ok for a single button, No for YesNo, Cancel where offered.
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        return Answer::Cancel;
    }
    return Answer::Cancel;
}

// The save folder is ignored: the lines are only printed, one per output line, and nothing is
// saved.
void ConsolePrompts::showInformation(const QStringList& lines, const QString&) {
    for (const QString& line : lines) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(withoutControlCharacters(line, true)));
    }
}

} // namespace arvelo::app

namespace arvelo::app {

bool ConsolePrompts::runDialog(QDialog& dialog) {
    // Reports, with the dialog's title, that the window cannot be shown, and then returns false as
    // if it had been cancelled.
    message(MessageKind::Error,
            QStringLiteral("Okno „%1“ nelze zobrazit bez grafického prostředí.")
                .arg(dialog.windowTitle()),
            Buttons::Ok, QString());
    return false;
}

} // namespace arvelo::app
