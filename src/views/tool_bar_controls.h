#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QString>

namespace arvelo::views {

// A tool bar's controls never take the focus, so the keys stay with the grid
// under them (Enter, the arrows, the quick search); the name is the object name
// tests and the rights module find it by.
inline QPushButton* tlacitkoListy(const QString& jmeno, const QString& text, QWidget* rodic) {
    auto* b = new QPushButton(text, rodic);
    b->setObjectName(jmeno);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

inline QCheckBox* zaskrtavatkoListy(const QString& jmeno, const QString& text, QWidget* rodic) {
    auto* c = new QCheckBox(text, rodic);
    c->setObjectName(jmeno);
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

} // namespace arvelo::views
