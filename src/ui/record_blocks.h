#pragma once

#include "host/variant.h"

#include <algorithm>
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

    // Drops every record; later records have this many fields. The first
    // block stays for the next records: tables emptied and refilled again and
    // again (one group's lines at a time) do not allocate each time.
    void reset(std::size_t fieldCount) {
        if (fieldCount == m_fieldCount && !m_blocks.empty()) {
            m_blocks.resize(1);
            m_stale = std::max(m_stale, std::min(m_count, kRecordsPerBlock));
        } else {
            m_blocks.clear();
            m_stale = 0;
        }
        m_fieldCount = fieldCount;
        m_count = 0;
    }

    // A new record of null values; its number is the former count.
    Value* append() {
        const std::size_t block = m_count / kRecordsPerBlock;
        if (block == m_blocks.size()) {
            m_blocks.push_back(std::make_unique<Value[]>(kRecordsPerBlock * stride()));
        }
        Value* record = m_blocks[block].get() + (m_count % kRecordsPerBlock) * stride();
        if (m_count < m_stale) {
            std::fill(record, record + stride(), Value());
        }
        ++m_count;
        return record;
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
    std::size_t m_stale = 0; // records of the kept first block still holding old values
};

} // namespace arvelo::ui
