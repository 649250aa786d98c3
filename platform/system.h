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

// The user's runtime folder ($XDG_RUNTIME_DIR), else the temporary folder.
QString UserRuntimeFolder();
// For what the runtime folder cannot take: the folder "QEL-" + the user's number in the
// temporary folder, which only the user may enter (see PrivateFolder).
QString PrivateTemporaryFolder();
// Whether `folder` is a real folder of the user's that nobody else may enter; with `create` it
// is made when missing, and its permissions narrowed when others may enter it.
bool PrivateFolder(const QString& folder, bool create);

} // namespace natalis
