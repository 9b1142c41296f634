#include "plataforma/base/large_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

constexpr std::size_t kHuge = std::size_t(2) << 20;

// Blocks on either side of one huge page: a large one is whole huge pages on their boundary,
// every byte of it can be written, and it goes back with the size asked or the size given.
TEST(MemoriaGrande, BloquesAUnoYOtroLadoDeUnaPaginaGrande) {
    struct Caso {
        std::size_t pedidos, dados;
        bool grande;
    } casos[] = {
        {1, 1, false},
        {kHuge - 1, kHuge - 1, false},
        {kHuge, kHuge, true},
        {kHuge + 1, 2 * kHuge, true},
        {3 * kHuge + 5, 4 * kHuge, true},
    };
    for (const Caso& c : casos) {
        for (bool devolverPedidos : {false, true}) {
            std::size_t bytes = c.pedidos;
            auto* b = static_cast<unsigned char*>(AllocateLarge(bytes));
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(bytes, c.dados) << c.pedidos;
            if (c.grande) {
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % kHuge, 0u) << c.pedidos;
            }
            std::memset(b, 0xA5, bytes);
            EXPECT_EQ(b[0], 0xA5);
            EXPECT_EQ(b[bytes - 1], 0xA5);
            FreeLarge(b, devolverPedidos ? c.pedidos : bytes);
        }
    }
    FreeLarge(nullptr, kHuge); // nothing to free
}

// A vector on this memory grows past a huge page, is copied, shrunk and grown again, and
// keeps the same values as a plain vector doing the same.
TEST(MemoriaGrande, VectorQueCreceYMenguaComoUnoCorriente) {
    TLargeVector<std::int64_t> v;
    std::vector<std::int64_t> modelo;
    const std::size_t n = 3 * kHuge / sizeof(std::int64_t) + 7;
    for (std::size_t i = 0; i < n; ++i) {
        v.push_back(static_cast<std::int64_t>(i * 2654435761u));
        modelo.push_back(static_cast<std::int64_t>(i * 2654435761u));
    }
    ASSERT_TRUE(std::equal(v.begin(), v.end(), modelo.begin(), modelo.end()));
    TLargeVector<std::int64_t> copia = v;
    v.resize(10);
    v.shrink_to_fit();
    modelo.resize(10);
    EXPECT_TRUE(std::equal(v.begin(), v.end(), modelo.begin(), modelo.end()));
    EXPECT_EQ(copia.size(), n);
    EXPECT_EQ(copia[n - 1], static_cast<std::int64_t>((n - 1) * 2654435761u));
    copia.assign(kHuge, 3); // from large to larger
    EXPECT_EQ(std::accumulate(copia.begin(), copia.end(), std::int64_t(0)),
              3 * static_cast<std::int64_t>(kHuge));
    TLargeVector<std::int64_t> movida = std::move(copia);
    EXPECT_EQ(movida.size(), kHuge);
}

} // namespace
