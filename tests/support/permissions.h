#pragma once

#include <gtest/gtest.h>

// Root (or any user with CAP_DAC_OVERRIDE) reads and writes past file permissions, so a test
// of an unreadable or unwritable file cannot see the failure it checks. Such a test skips with
// this macro; scripts/test.sh finds every use and runs those tests again as an unprivileged
// user.
#define ARVELO_SKIP_IF_PERMISSIONS_IGNORED(ignored)                                                \
    if (ignored)                                                                                   \
    GTEST_SKIP() << "permissions are ignored for this user (root): scripts/test.sh runs this "     \
                    "test again unprivileged"
