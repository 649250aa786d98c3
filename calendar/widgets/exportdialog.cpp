#include "calendar/widgets/exportdialog.h"

#include "calendar/collectioncalendar.h"
#include "platform/system.h"
#include "support/messagedialog.h"

#include "support/widgets/fitwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>

namespace natalis {

namespace {
// Restores the cursor however the export ends.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
} // namespace

std::unique_ptr<QFileDialog> CalendarFileDialog(QWidget* parent, const QString& suggested) {
    // Qt's own dialog, so that the box for the death days can sit below the file list.
    auto dialog =
        std::make_unique<QFileDialog>(parent, QStringLiteral("Export calendar"), suggested,
                                      QStringLiteral("iCalendar files (*.ics);;All files (*)"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("ics"));
    dialog->selectFile(suggested);
    auto* deaths =
        new QCheckBox(QStringLiteral("Also the death and disbanding days"), dialog.get());
    deaths->setObjectName(QStringLiteral("deathDays"));
    if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout()))
        grid->addWidget(deaths, grid->rowCount(), 0, 1, grid->columnCount());
    // No larger than the screen leaves room for, at any scale.
    dialog->resize(SizeOnScreen(*dialog, dialog->sizeHint()));
    return dialog;
}

CalendarFileChoice ChooseCalendarFile(QWidget* parent, const QString& suggested) {
    const auto dialog = CalendarFileDialog(parent, suggested);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    const auto* deaths = dialog->findChild<QCheckBox*>(QStringLiteral("deathDays"));
    return {dialog->selectedFiles().constFirst(), deaths && deaths->isChecked()};
}

QString CalendarExportedText(const CalendarExportResult& result, const QString& fileName) {
    return MessageLines(CalendarExportSummary(result, fileName));
}

bool ExportCalendar(QWidget* parent, const CollectionCalendarSource& source, Messages* messages,
                    const CalendarFileChooser& chooseFile) {
    const QString collection = QFileInfo(source.collectionFile).completeBaseName();
    const QString suggested =
        DocumentsFolder(true) + (collection.isEmpty()
                                     ? QStringLiteral("Birthdays.ics")
                                     : collection + QStringLiteral(" birthdays.ics"));
    const CalendarFileChoice choice = chooseFile(parent, suggested);
    if (choice.fileName.isEmpty())
        return false;

    const auto exported = [&] {
        WaitCursor wait;
        return ExportCollectionCalendar(source, choice.fileName, choice.deathDays);
    }();
    if (!messages)
        return bool(exported);
    if (!exported) {
        messages->ShowSMD(MsgError, 0, QStringLiteral("OK"), QString(),
                          QStringLiteral("The calendar could not be exported."),
                          exported.error().toHtmlEscaped());
        return false;
    }
    messages->ShowSMD(MsgInformation, 0, QStringLiteral("OK"), QString(),
                      QStringLiteral("The calendar has been exported."),
                      CalendarExportedText(*exported, choice.fileName));
    return true;
}

} // namespace natalis
