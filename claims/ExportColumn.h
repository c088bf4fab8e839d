#pragma once

// The columns of an export file line ("ZUVO2007.txt"), named Field1 to Field23 in
// order as the readers of an export file count them. They differ from the record
// fields from column 10 on: the attachment marker is inserted there.
enum class ExportColumn {
    Employer = 1,     // Field1
    Fund,             // Field2
    FundMember,       // Field3
    PersonId,         // Field4
    PersonKind,       // Field5
    FirstName,        // Field6
    MiddleName,       // Field7
    FamilyName,       // Field8
    DocumentKind,     // Field9
    AttachmentMarker, // Field10: "A" for a later attachment, else empty
    CertificateKey,   // Field11
    LeaveDay,         // Field12
    LeaveMonth,       // Field13
    LeaveYear,        // Field14
    ReturnDay,        // Field15
    ReturnMonth,      // Field16
    ReturnYear,       // Field17
    AttachmentCount,  // Field18
    AttachmentCodes,  // Field19
    AccountFlag,      // Field20
    Bic,              // Field21
    Iban,             // Field22
    Marker,           // Field23: "ZUVWIN"
};

constexpr int ExportColumnCount = 23;
