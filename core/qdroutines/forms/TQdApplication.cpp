/*
 * Sets up what a program with windows needs before its first event and undoes the global part at
 * the end. The sink and wait cursor replaced here are kept and put back by the destructor, while
 * notify stands around every event delivery.
 */
#include "TQdApplication.h"

#include <QLibraryInfo>
#include <QTranslator>

#include "ErrorLog.h"
#include "IWaitCursor.h"
#include "QdNumbers.h"
#include "WidgetMessageSink.h"
#include "WidgetWaitCursor.h"

QString TQdApplication::DolmTitle()
{
    return QStringLiteral("Тремина");
}

TQdApplication::TQdApplication(int &argc, char **argv, const QString &programName,
                               const QString &title, ErrorLogMode errorLog)
    : QApplication(argc, argv), m_sink(std::make_unique<WidgetMessageSink>()),
      m_waitCursor(std::make_unique<WidgetWaitCursor>()), m_errorLog(errorLog)
{
    KeepNumbersLocaleFree();
    setApplicationName(programName);
    SetApplicationTitle(title);
    m_previousSink = SetMessageSink(m_sink.get());
    m_previousWaitCursor = SetWaitCursor(m_waitCursor.get());
    // Qt's own windows and buttons (file and folder dialogs, standard buttons,
    // context menus) speak the clerks' language.
    auto *qtTexts = new QTranslator(this);
    // When the texts can't be loaded, Qt's own windows stay untranslated and the program starts
    // all the same.
    if (qtTexts->load(QStringLiteral("qtbase_bg"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexts);
}

TQdApplication::~TQdApplication()
{
    // The destructor body runs before the members are destroyed, so the earlier objects are back
    // in place while m_waitCursor and m_sink still exist.
    SetWaitCursor(m_previousWaitCursor);
    SetMessageSink(m_previousSink);
}

bool TQdApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleApplicationException(std::current_exception(), QDateTime::currentDateTime(),
                                   m_errorLog);
    }
    // Reached only after an exception; the event counts as not handled.
    return false;
}
