/*
 * Reads semicolon-separated result text into a table and writes such a table as CSV. Reading cuts
 * the text into lines, then fields, and names the columns last, because the number of columns
 * depends on the longest row as well as on the header.
 */
#include "app/ResultTable.h"

#include <algorithm>

#include "model/NumberText.h"

namespace {

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // Without a line feed the rest of the text is the last line. A final line feed adds no
        // empty line: "a\n" is one line.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

std::vector<std::string> Fields(std::string_view line)
{
    std::vector<std::string> fields;
    for (;;) {
        const std::size_t end = line.find(';');
        // At the last field `end` is npos and substr takes all that remains, so even an empty line
        // yields one field and the result is never empty.
        fields.emplace_back(Trimmed(line.substr(0, end)));
        if (end == std::string_view::npos)
            return fields;
        line.remove_prefix(end + 1);
    }
}

std::string CsvField(const std::string& field)
{
    if (field.find_first_of(",\"\r\n") == std::string::npos)
        return field;
    std::string quoted = "\"";
    for (const char c : field) {
        // A quote inside is written twice: a"b goes out as "a""b".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

}  // namespace

ResultTable ReadResultTable(std::string_view text)
{
    ResultTable table;
    std::vector<std::string_view> lines = Lines(text);
    if (lines.empty())
        return table;
    std::size_t width = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        std::vector<std::string> fields = Fields(lines[i]);
        // "1;2;" splits into "1", "2" and an empty piece, which would otherwise count as a third
        // column.
        if (fields.back().empty())  // what follows the last field's ";"
            fields.pop_back();
        width = std::max(width, fields.size());
        table.rows.push_back(std::move(fields));
    }
    const std::vector<std::string> names = Fields(lines[0]);
    std::string group;
    int member = 0;
    for (std::size_t col = 0; col < std::max(width, names.size()); ++col) {
        const std::string name = col < names.size() ? names[col] : std::string();
        // For the header "A;;B" and rows of four fields the columns become "A", "A 2", "B", "B 2".
        // If the very first name is blank, the column's number serves as the group's name.
        if (!name.empty() || group.empty()) {
            group = name.empty() ? std::to_string(col + 1) : name;
            member = 1;
            table.columns.push_back(group);
        } else {
            table.columns.push_back(group + ' ' + std::to_string(++member));
        }
    }
    return table;
}

std::string CsvText(const ResultTable& table)
{
    auto line = [](const std::vector<std::string>& fields) {
        std::string text;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                text += ',';
            text += CsvField(fields[i]);
        }
        text += "\r\n";
        return text;
    };
    std::string text = line(table.columns);
    for (const std::vector<std::string>& row : table.rows)
        text += line(row);
    return text;
}
