#pragma once

#include <array>

#include <QString>

// The fields of a record file line, in file order (Field1 to Field23).
enum class RecordField {
    Employer = 1,     // Field1: the employer's stored identifier
    Fund,             // Field2: "1" for an insurance fund, else "0"
    FundMember,       // Field3: the fund member's stored identifier, or empty
    PersonId,         // Field4: EGN or ЛНЧ
    PersonKind,       // Field5: "0" EGN, "2" ЛНЧ
    FirstName,        // Field6
    MiddleName,       // Field7
    FamilyName,       // Field8
    DocumentKind,     // Field9
    CertificateKey,   // Field10: series, year and 7-digit number
    LeaveDay,         // Field11
    LeaveMonth,       // Field12
    LeaveYear,        // Field13
    ReturnDay,        // Field14
    ReturnMonth,      // Field15
    ReturnYear,       // Field16
    AttachmentCount,  // Field17
    AttachmentCodes,  // Field18
    AccountFlag,      // Field19: "0" account declared now, "2" declared before
    Bic,              // Field20
    Iban,             // Field21
    Marker,           // Field22: "ZUVWIN"
    ExportStamp,      // Field23: empty until exported
};

// The four record files.
enum class RecordFileKind { Certificates, Applications, Declarations, Attachments };

// One record of a record file: 23 texts.
struct TInfoRecord {
    static constexpr int FieldCount = 23;
    std::array<QString, FieldCount> fields;

    QString &operator[](RecordField f) { return fields[size_t(f) - 1]; }
    const QString &operator[](RecordField f) const { return fields[size_t(f) - 1]; }
    // Field n, 1-based.
    const QString &field(int n) const { return fields[size_t(n) - 1]; }

    bool isExported() const { return !(*this)[RecordField::ExportStamp].isEmpty(); }
    bool operator==(const TInfoRecord &) const = default;
};

// "dataB.dat", "dataM.dat", "dataD.dat", "dataP.dat".
QString RecordFileName(RecordFileKind kind);
