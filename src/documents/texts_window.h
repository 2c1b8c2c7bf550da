#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace arvelo::documents {

// "Texty": the free texts of a source document, before and after its lines.
class TfrmTexty final : public QDialog {
    Q_OBJECT
public:
    TfrmTexty(const QString& textPred, const QString& textZa, QWidget* parent = nullptr);

    QPlainTextEdit* edtTextPred() const { return m_pred; }
    QPlainTextEdit* edtTextZa() const { return m_za; }

private:
    QPlainTextEdit* m_pred;
    QPlainTextEdit* m_za;
};

} // namespace arvelo::documents
