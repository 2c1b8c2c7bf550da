/*
 * Builds the read-only "Texty" dialog: two labelled plain-text boxes show a document's text before
 * its lines and its text after them, and a single button closes it. The accessors only expose the
 * two boxes, and no edited text is passed back.
 */
#include "documents/texts_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace arvelo::documents {

namespace {
// The box is read-only and owned by parent, so deleting the dialog deletes it; the object name
// lets QObject::findChild locate it.
QPlainTextEdit* textBox(QWidget* parent, const char* name, const QString& text) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setPlainText(text);
    return box;
}
} // namespace

TfrmTexty::TfrmTexty(const QString& textPred, const QString& textZa, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmTexty"));
    setWindowTitle(QStringLiteral("Texty"));
    auto* layout = new QVBoxLayout(this);

    auto* lblPred = new QLabel(QStringLiteral("Text před položkami"), this);
    lblPred->setObjectName(QStringLiteral("lblTextPred"));
    m_pred = textBox(this, "edtTextPred", textPred);
    // The buddy ties each label to the box it names.
    lblPred->setBuddy(m_pred);
    auto* lblZa = new QLabel(QStringLiteral("Text za položkami"), this);
    lblZa->setObjectName(QStringLiteral("lblTextZa"));
    m_za = textBox(this, "edtTextZa", textZa);
    lblZa->setBuddy(m_za);
    layout->addWidget(lblPred);
    layout->addWidget(m_pred);
    layout->addWidget(lblZa);
    layout->addWidget(m_za);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton(QStringLiteral("Zavřít"), this);
    close->setObjectName(QStringLiteral("btnZavrit"));
    // The only button rejects, so exec() returns QDialog::Rejected when it is used.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // The user cannot resize the dialog; long texts scroll inside their boxes.
    setFixedSize(520, 420);
}

} // namespace arvelo::documents
