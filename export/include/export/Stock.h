#pragma once

#include "export/Sheet.h"

#include <string>
#include <utility>
#include <vector>

// The label stock people buy, by maker and part: the XML templates of the glabels template
// database (Debian's glabels-data, and a user's own templates), read when first asked for. Each
// product is a Sheet: its page, the shape and size of its labels and the grids they sit in.
namespace label {

struct Product {
    std::string maker;       // "Avery"
    std::string part;        // "L7160"
    std::string description; // "Mailing labels"
    std::vector<std::string> categories; // the file's ids: "label", "round-label", "media"...
    std::string sameAs;      // the part whose geometry it has, when the file says it is one
    std::string file;        // where it was read
    Sheet sheet;             // named "maker part"
};

class Stock {
public:
    // The folders read when no other is given: the system's template folders (BARCODEGEN_STOCK,
    // folders separated by ':', in place of /usr/share/libglabels-3.0/templates and its
    // /usr/local twin), then the user's own ($XDG_CONFIG_HOME/libglabels/templates, ~/.config
    // when unset). The user's come first, so a product of one's own wins over the system's.
    static std::vector<std::string> DefaultFolders();
    // The stock of DefaultFolders(), read once, on first use, from any thread.
    static const Stock& System();
    // The same when something has read it already, else null: what a program reports its
    // problems from without reading the files for nothing.
    static const Stock* SystemIfRead();

    // Reads every *.xml and *.template file of the folders (paper-sizes.xml names the pages; the
    // categories, vendors and other non-template files are passed over). A file that cannot be
    // read or is not well-formed, and a product that makes no sense, is left out and noted.
    static Stock Load(const std::vector<std::string>& folders);

    // Whether any folder of templates was there at all (the package is installed).
    bool installed() const { return installed_; }
    // The files that could not be read, or not to their end: "FILE:LINE: what is wrong", in the
    // order met.
    const std::vector<std::string>& problems() const { return problems_; }
    // Why the product of this name was left out ("FILE:LINE: what is wrong"); null when it was not.
    const std::string* whyLeftOut(const std::string& name) const;
    const std::vector<Product>& products() const { return products_; }

    // The product whose "maker part" is `name`, letters in any case and runs of spaces as one;
    // a part alone when no other maker has that part. Null when there is none.
    const Product* find(const std::string& name) const;
    // The products whose maker, part, description, paper or categories hold every word (any
    // case), in the files' order.
    std::vector<const Product*> search(const std::vector<std::string>& words) const;

private:
    std::vector<Product> products_;
    std::vector<std::string> problems_;
    std::vector<std::pair<std::string, std::string>> leftOut_; // its name, why
    bool installed_ = false;
    // Each product's name, part and every searched field, case-folded once.
    std::vector<std::string> keys_;
    std::vector<std::string> parts_;
    std::vector<std::string> haystacks_;
};

// A Product's Sheet summary prefixed by its name and description, as --sheet-list shows it.
std::string ProductLine(const Product& product);

} // namespace label
