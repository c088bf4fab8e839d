#pragma once

// The kind of a report shown in the preview, in this order.
enum class TSprVid {
    svTextFile,  // a text file paginated by the engine
    svGraphic,   // one empty picture page
    svOwnerDraw, // pages painted by the caller
    svActiveText, // a self-rendering text report
    svHtml       // the window without a page area
};
