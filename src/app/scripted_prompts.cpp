/*
 * Implements the test prompt seam: each prompt records what was asked in public fields and takes
 * its answer from the front of a script queue, consuming that answer. Showing or hiding the
 * working notice also counts as a processEvents call, so a test's onProcessEvents hook runs at
 * those points too. Modal windows are handed to onDialog.
 */
#include "app/scripted_prompts.h"

#include <QDialog>
#include <QFileInfo>

namespace arvelo::app {

Answer ScriptedPrompts::message(MessageKind kind, const QString& text, Buttons buttons,
                                const QString& caption) {
    messages.push_back({kind, text, buttons, caption});
    // Scripted answers are used in order, whatever buttons the box offers, so a test queues one
    // answer per expected box.
    if (!answers.empty()) {
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::YesNoCancel:
    case Buttons::OkCancel:
        return Answer::Cancel;
    }
    return Answer::Cancel;
}

namespace {
// The next scripted answer, or none when the script has run out.
std::optional<QString> takeNext(std::deque<std::optional<QString>>& script) {
    std::optional<QString> next;
    if (!script.empty()) {
        // swap moves the stored value out before the element is dropped; a queued nullopt plays a
        // cancel, just as an empty script does.
        next.swap(script.front());
        script.pop_front();
    }
    return next;
}
} // namespace

std::optional<QString> ScriptedPrompts::inputBox(const QString&, const QString&, const QString&) {
    return takeNext(inputs);
}

std::optional<QString> ScriptedPrompts::openFileName(const FileRequest& request) {
    fileRequests.push_back(request);
    return takeNext(fileNames);
}

std::optional<QString> ScriptedPrompts::saveFileName(const FileRequest& request) {
    // Save and open share one script and one record, so a test queues the file names for both in
    // call order.
    return openFileName(request);
}

void ScriptedPrompts::showWorking(const QString& message, std::function<void()> onInterrupt) {
    // Counts as one event pass, so the hook also fires when a notice appears.
    processEvents();
    workingMessages << message;
    workingVisible = true;
    // interrupt keeps the callback, so a test can call it as if the notice's button were pressed.
    interruptOffered = static_cast<bool>(onInterrupt);
    interrupt = std::move(onInterrupt);
}

void ScriptedPrompts::hideWorking() {
    processEvents();
    workingVisible = false;
    interruptOffered = false;
    interrupt = {};
}

void ScriptedPrompts::processEvents() {
    // The counter is raised before the hook runs, so the first call passes 1.
    ++processEventsCalls;
    if (onProcessEvents) {
        onProcessEvents(processEventsCalls);
    }
}

void ScriptedPrompts::showInformation(const QStringList& lines, const QString& saveFolder) {
    informationLines = lines;
    informationFolder = saveFolder;
    ++informationShown;
}

bool ScriptedPrompts::runDialog(QDialog& dialog) {
    dialogsRun << dialog.objectName();
    return onDialog ? onDialog(dialog) : false;
}

bool ScriptedPrompts::openDocument(const QString& path) {
    openedDocuments.push_back(path);
    return openDocumentResult;
}

bool ScriptedPrompts::showHelp(const QString& path) {
    helpPages << path;
    // Whether the page counts as found depends on the real file system.
    return QFileInfo::exists(path);
}

QStringList ScriptedPrompts::texts(MessageKind kind) const {
    QStringList result;
    for (const Message& m : messages) {
        if (m.kind == kind) {
            result << m.text;
        }
    }
    return result;
}

} // namespace arvelo::app
