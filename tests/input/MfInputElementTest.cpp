/*
 * Checks what input elements report for their axes and how thresholds decide whether a value
 * counts as input. Plain elements are filled by hand, while threshold elements read a fake source
 * whose values and input flag the tests set. A threshold element passes the source's values on
 * unchanged; it reports input only if the source has some and, where thresholds exist, one of them
 * holds its axis's value.
 */
#include <gtest/gtest.h>

#include "foundation/MfAutoRefPtr.h"
#include "input/MfButtonElement.h"
#include "input/MfThreeAxisElement.h"
#include "input/MfThresholdElement.h"

namespace {

// A source element whose values and input the test sets.
class McFakeElement : public McInputElement {
public:
    McFakeElement() : McInputElement(McIdentifier(7)) {}
    MtULong GetNumberOfAxis() const override { return 2; }
    float GetAxisValue(MtULong axis) const override { return axis == 1 ? x : axis == 2 ? y : 0.0f; }
    // Writes the first value without a check, so the capacity must be at least 1.
    MtULong GetAxesValues(float* values, MtULong capacity) const override
    {
        values[0] = x;
        if (capacity < 2)
            return 1;
        values[1] = y;
        return 2;
    }
    bool HasInput() override
    {
        ++queries;
        return input;
    }
    float x = 0.0f;
    float y = 0.0f;
    bool input = true;
    int queries = 0;
};

TEST(InputElementTest, AxisElementsAnswerOnlyForTheirAxes)
{
    McAutoRefPtr<McButtonElement> button(new McButtonElement);
    button->mFirstValue = 1.0f;
    EXPECT_EQ(button->GetNumberOfAxis(), 1u);
    EXPECT_EQ(button->GetAxisValue(1), 1.0f);
    EXPECT_EQ(button->GetAxisValue(0), 0.0f);
    EXPECT_EQ(button->GetAxisValue(2), 0.0f);

    McAutoRefPtr<McThreeAxisElement> three(new McThreeAxisElement);
    three->mFirstValue = 1.0f;
    three->mSecondValue = 2.0f;
    three->mThirdValue = 3.0f;
    float values[5] = {};
    EXPECT_EQ(three->GetAxesValues(values, 5), 3u);
    EXPECT_EQ(values[2], 3.0f);
    EXPECT_EQ(three->GetAxesValues(values, 2), 2u);
    // Room for a single value: the capacity has to limit the copying, not just the returned count.
    float one[1] = {};
    EXPECT_EQ(three->GetAxesValues(one, 1), 1u);
    EXPECT_EQ(one[0], 1.0f);
    EXPECT_EQ(three->GetAxisValue(4), 0.0f);
    // No driver: never input.
    EXPECT_FALSE(three->HasInput());
}

TEST(InputElementTest, ElementThresholdBoundsAreOpenExceptAtTheAxisLimit)
{
    struct Case {
        float minimum, maximum, value;
        bool within;
    };
    const Case cases[] = {
        {0.1f, 1.0f, 0.1f, false},   {0.1f, 1.0f, 0.11f, true},    {0.1f, 1.0f, 1.0f, true},
        {-1.0f, -0.1f, -1.0f, true}, {-1.0f, -0.1f, -0.1f, false}, {0.1f, 0.5f, 0.5f, false},
        {0.1f, 1.0f, 1.01f, false},  {-0.5f, 0.5f, -0.5f, false},  {0.1f, 1.0f, 0.0f, false},
    };
    for (const auto& c : cases) {
        const McElementThreshold threshold(c.minimum, c.maximum, 1);
        EXPECT_EQ(threshold.WithinThreshold(c.value), c.within)
            << c.minimum << " " << c.maximum << " " << c.value;
        // A plain threshold includes both ends.
        const McThreshold<float> plain(c.minimum, c.maximum);
        EXPECT_EQ(plain.WithinThreshold(c.value), c.minimum <= c.value && c.value <= c.maximum);
    }
}

TEST(InputElementTest, ThresholdElementDeadZoneOverTwoAxes)
{
    McAutoRefPtr<McFakeElement> stick(new McFakeElement);
    McAutoRefPtr<McThresholdElement> element(new McThresholdElement(stick, McIdentifier(33)));
    // One range for each direction of each axis leaves -0.1 to 0.1, ends included, as the dead
    // zone. A single axis outside it is enough for input.
    element->mThresholds.emplace_back(0.1f, 1.0f, 1);
    element->mThresholds.emplace_back(0.1f, 1.0f, 2);
    element->mThresholds.emplace_back(-1.0f, -0.1f, 1);
    element->mThresholds.emplace_back(-1.0f, -0.1f, 2);

    struct Case {
        float x, y;
        bool input;
    };
    const Case cases[] = {
        {0.0f, 0.0f, false}, {0.05f, -0.1f, false}, {0.3f, 0.0f, true},  {0.0f, -0.5f, true},
        {1.0f, 0.0f, true},  {0.0f, -1.0f, true},   {-1.0f, 1.0f, true}, {0.1f, 0.1f, false},
    };
    for (const auto& c : cases) {
        stick->x = c.x;
        stick->y = c.y;
        EXPECT_EQ(element->HasInput(), c.input) << c.x << ", " << c.y;
    }
    EXPECT_EQ(element->GetNumberOfAxis(), 2u);
    // The last case left 0.1 on both axes: the element denied input there but doesn't zero the
    // value.
    EXPECT_EQ(element->GetAxisValue(2), 0.1f);

    // No input at the source: none, whatever the values.
    stick->input = false;
    // Inside a range, so only the source's flag can be what refuses it.
    stick->x = 0.5f;
    EXPECT_FALSE(element->HasInput());
    // No thresholds: input exactly when the source has it.
    McAutoRefPtr<McThresholdElement> bare(new McThresholdElement(stick));
    EXPECT_FALSE(bare->HasInput());
    stick->input = true;
    stick->x = 0.0f;
    EXPECT_TRUE(bare->HasInput());
}

TEST(InputElementTest, ThresholdElementWithoutSource)
{
    McAutoRefPtr<McThresholdElement> element(new McThresholdElement);
    // The nines show that nothing is written to the caller's array when there is no source.
    float values[2] = {9.0f, 9.0f};
    EXPECT_EQ(element->GetNumberOfAxis(), 0u);
    EXPECT_EQ(element->GetAxisValue(1), 0.0f);
    EXPECT_EQ(element->GetAxesValues(values, 2), 0u);
    EXPECT_EQ(values[0], 9.0f);
    EXPECT_FALSE(element->HasInput());
}

} // namespace
