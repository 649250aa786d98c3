#pragma once

#include <QString>

namespace natalis {

// What the program asks of the system it runs on.
QString OSVersionText();
QString LocalComputerName();
QString LocalUserName();
QString DocumentsFolder(bool withDelimiter);
// The user's home folder as the password database has it; empty when it has none.
QString PasswordDatabaseHome();

} // namespace natalis
