#pragma once

#include <QString>

// The six values of section UPLOAD of "upload.ini", as the payroll program writes them.
struct TUploadValues {
    QString FileName;    // the archive's full path
    QString Description; // the remark, each character as "#" and its code
    QString Firma;
    QString Podatel;
    QString Telefon;
    QString Email;
};
