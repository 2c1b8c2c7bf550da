#pragma once

#include "host/variant.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace arvelo::ui {

// The records of an in-memory table: fixed-size blocks of records, each a row
// of field values. Growing never moves the records already there; one vector
// of all values had to move every value on each doubling and touched fresh
// pages for twice the table, which made filling large tables page-fault bound.
class TRecordBlocks {
public:
    using Value = host::Variant;

    // Drops every record; later records have this many fields.
    void reset(std::size_t fieldCount) {
        m_blocks.clear();
        m_fieldCount = fieldCount;
        m_count = 0;
    }

    // A new record of null values; its number is the former count.
    Value* append() {
        const std::size_t inBlock = m_count % kRecordsPerBlock;
        if (inBlock == 0) {
            m_blocks.push_back(std::make_unique<Value[]>(kRecordsPerBlock * stride()));
        }
        ++m_count;
        return m_blocks.back().get() + inBlock * stride();
    }

    Value* at(std::uint32_t id) {
        return m_blocks[id / kRecordsPerBlock].get() + (id % kRecordsPerBlock) * stride();
    }
    const Value* at(std::uint32_t id) const {
        return m_blocks[id / kRecordsPerBlock].get() + (id % kRecordsPerBlock) * stride();
    }

    std::size_t count() const { return m_count; }

private:
    static constexpr std::size_t kRecordsPerBlock = 1024;
    // A table without fields still numbers its records.
    std::size_t stride() const { return m_fieldCount > 0 ? m_fieldCount : 1; }

    std::vector<std::unique_ptr<Value[]>> m_blocks;
    std::size_t m_fieldCount = 0;
    std::size_t m_count = 0;
};

} // namespace arvelo::ui
