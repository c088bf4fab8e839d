// Build-time tool: converts a published classifier list (CSV) into the classifier
// file that the pickers load. Usage: classifier_converter <nkpd|kid2008|kid2003>
// <input.csv> <output.dat>. Any fault in the data fails the build.

#include <cstdio>

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include "ClassifierCsv.h"
#include "ClassifierFile.h"
#include "EQdException.h"
#include "QdNumbers.h"

// Returns 2 for a wrong number of arguments, 1 when reading, converting or writing fails, and 0
// only once the output is in place. The build can rely on any non-zero code.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Comes after the application object, whose construction on Unix adopts the locale of the
    // environment.
    KeepNumbersLocaleFree();
    const QStringList args = app.arguments();
    // The program's own name is the first argument, so three operands make four.
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: classifier_converter <nkpd|kid2008|kid2003> <input.csv> <output.dat>\n");
        return 2;
    }
    try {
        QFile input(args.at(2));
        if (!input.open(QIODevice::ReadOnly))
            throw EQdException(QStringLiteral("cannot read %1").arg(args.at(2)));
        const QString csv = QString::fromUtf8(input.readAll());
        // The conversion is finished before the output is opened, so a fault in the data leaves an
        // earlier output file as it was. The classifier's name must match exactly, including case.
        TClassifierTree tree;
        if (args.at(1) == QLatin1String("nkpd"))
            tree = ClassifierCsv::occupations(csv);
        else if (args.at(1) == QLatin1String("kid2008"))
            tree = ClassifierCsv::activities2008(csv);
        else if (args.at(1) == QLatin1String("kid2003"))
            tree = ClassifierCsv::activities2003(csv);
        else
            throw EQdException(QStringLiteral("unknown classifier %1").arg(args.at(1)));
        QSaveFile output(args.at(3));
        if (!output.open(QIODevice::WriteOnly))
            throw EQdException(QStringLiteral("cannot write %1").arg(args.at(3)));
        // QSaveFile writes to a temporary file and remembers a failed write; commit then returns
        // false and the target stays unchanged, so testing commit covers this call too.
        output.write(ClassifierFile::write(tree));
        if (!output.commit())
            throw EQdException(QStringLiteral("cannot write %1").arg(args.at(3)));
    } catch (const EQdException &e) {
        // The input's path leads the message even when it is the output that failed.
        std::fprintf(stderr, "%s: %s\n", qPrintable(args.at(2)), qPrintable(e.message()));
        return 1;
    }
    return 0;
}
