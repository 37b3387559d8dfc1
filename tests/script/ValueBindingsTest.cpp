#include "ScriptTestSupport.h"

using ValueBindingsTest = ScriptTest;

TEST_F(ValueBindingsTest, VectorFieldsAndMethods) {
    EXPECT_TRUE(Run(R"(
        local v = Vector()
        assert(v.x == 0 and v.y == 0 and v.z == 0)
        v.x = 3; v.y = 4
        assert(v:GetLength() == 5)
        v:Normalize()
        assert(math.abs(v.x - 0.6) < 1e-6 and math.abs(v.y - 0.8) < 1e-6)
        local zero = Vector()
        zero:Normalize() -- a zero vector stays zero, no division by zero
        assert(zero.x == 0 and zero.y == 0 and zero.z == 0)
        assert(Vector(1, 2, 3):DotProduct(Vector(4, 5, 6)) == 32)
        assert(Vector(1, 2) == Vector(1, 2, 0))
    )"));
}

TEST_F(ValueBindingsTest, ColorChannelsKeepTheLowByte) {
    EXPECT_TRUE(Run(R"(
        local c = Color()
        c:SetColor(255, 1, 2, 3)
        assert(c:GetPackedColor() == 0xFF010203)
        c:SetR(0x1AB) -- only the low byte is stored
        assert(c:GetR() == 0xAB and c:GetA() == 255 and c:GetG() == 2 and c:GetB() == 3)
        c:SetA(0)
        assert(c:GetPackedColor() == 0x00AB0203)
        assert(Color(0x80FFFFFF):GetA() == 0x80)
    )"));
}

TEST_F(ValueBindingsTest, FloatColorPacksItsChannelsCutToIntegers) {
    EXPECT_TRUE(Run(R"(
        local c = FloatColor()
        assert(c.a == 0 and c.r == 0 and c.g == 0 and c.b == 0)
        c:SetColor(255, 1.9, 2, 3)
        c:Normalize() -- no effect
        assert(c.a == 255 and c.g == 2)
        assert(c:GetPackedColor() == 0xFF010203)
        c.b = 4
        assert(c:GetPackedColor() == 0xFF010204)
    )"));
}

// Integers are rounded to the nearest, ties to even.
TEST_F(ValueBindingsTest, IntegersRoundTiesToEven) {
    auto* widget = Make();
    Expose("w", widget);
    const std::pair<const char*, int> cases[] = {{"2.5", 2}, {"3.5", 4}, {"-0.5", 0}, {"-1.5", -2}, {"7.49", 7}};
    for (const auto& [text, expected] : cases) {
        ASSERT_TRUE(Run(std::string("w:SetTag(") + text + ")"));
        EXPECT_EQ(widget->GetTag(), expected) << text;
    }
}
