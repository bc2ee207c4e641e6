#pragma once

#include "DatabaseCommand.h"

#include <vector>

// Every comment longer than limit cut to its first limit characters, as "Create!" asks before it
// writes a database for a model whose comments hold fewer.
class ShortenCommentsCommand : public DatabaseCommand {
public:
    ShortenCommentsCommand(const QString& text, IconDocument& document, int limit);

protected:
    int apply() override;
    int revert() override;

private:
    struct Shortened {
        int k;
        IconEntry before;
    };
    std::vector<Shortened> shortened_;
    std::size_t limit_;
};
