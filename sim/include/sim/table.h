#pragma once
// A table of rows kept in one file and read from others: the simulated natives of a concern, the
// scenario directives of a kind. Made from an array with TableOf, walked with a range for.
#include <cstddef>

namespace sim {

template <typename Row>
struct Table {
    const Row* rows;
    std::size_t count;
    const Row* begin() const { return rows; }
    const Row* end() const { return rows + count; }
};

template <typename Row, std::size_t N>
constexpr Table<Row> TableOf(const Row (&rows)[N]) {
    return Table<Row>{rows, N};
}

}  // namespace sim
