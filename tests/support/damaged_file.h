#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace arvelo::test {

// Zeroes pages [from, to) of a database file of 4 KiB pages, as a failing
// disk would leave them.
inline void zeroPages(const QString& file, int from, int to) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    for (int page = from; page < to; ++page) {
        ASSERT_TRUE(f.seek(qint64(page) * 4096));
        f.write(QByteArray(4096, '\0'));
    }
}

} // namespace arvelo::test
