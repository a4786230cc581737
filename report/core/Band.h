#pragma once

#include "report/core/Item.h"

#include <QString>

#include <vector>

namespace qarvel::report {

enum class BandKind { Title, PageHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

// A horizontal strip printed once per occasion: per page, per group, per row or once.
struct Band {
    BandKind kind = BandKind::Detail;
    QString name;
    QString group;     // group bands: the group's name
    double height = 5; // millimetres
    bool visible = true;
    bool newPage = false; // title: the rows start on the next page; summary: on a new page
    std::vector<Item> items;

    friend bool operator==(const Band& a, const Band& b) {
        return a.kind == b.kind && a.name == b.name && a.group == b.group && a.height == b.height &&
               a.visible == b.visible && a.newPage == b.newPage && a.items == b.items;
    }
};

// Rows with the same value of the break field form a group, framed by its header and footer.
struct Group {
    QString name;
    QString field;
    bool keepTogether = false;  // moves on when it fits on a page but not on the rest of this one
    bool newPage = false;       // every group starts on a new page
    bool reprintHeader = false; // the header repeats at the top of each page the group spans

    friend bool operator==(const Group& a, const Group& b) {
        return a.name == b.name && a.field == b.field && a.keepTogether == b.keepTogether &&
               a.newPage == b.newPage && a.reprintHeader == b.reprintHeader;
    }
};

} // namespace qarvel::report
