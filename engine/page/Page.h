#pragma once

#include "engine/page/FontTable.h"
#include "engine/page/PageItems.h"

#include <QSizeF>

#include <memory>
#include <vector>

namespace korva {

// What a document says about itself (a PDF's document information).
struct DocumentInfo
{
    QString title;
    QString subject;
    QString author;
    QString creator; // the product that made it
};

// What the pages of one run share: their text styles and, once known, how
// many pages there are (page-count texts are filled in when a page is drawn,
// so pages built before the last one still show the right total).
struct DocumentContext
{
    std::shared_ptr<FontTable> fonts = std::make_shared<FontTable>();
    int pageCount = 0; // 0 while unknown
    QString jobName;   // the print job's name
    DocumentInfo info; // complete once the first page is started
};

// One page as a display list in page units; devices only draw it.
struct Page
{
    int number = 0; // 1-based
    QSizeF size;    // page units
    std::vector<PageItem> items;
    std::shared_ptr<DocumentContext> document;
};

} // namespace korva
