/*
 * Gives a UI element's four layout fields their names in scene data, with a reader and writer for
 * anchors that turns the short and long array forms into one Min and Max pair.
 */
#include "platform/RectTransform.h"

#include "platform/Describe.h"

template <> struct FieldCodec<Anchors> {
    static constexpr const char* Kind = "UI anchor: [x, y] or [minX, minY, maxX, maxY]";
    static void Read(const Json& j, Anchors& a, LoadContext&) {
        float v[4] = {0, 0, 0, 0};
        if (!j.is_array() || (j.size() != 2 && j.size() != 4))
            throw DataError(std::string("expected a ") + Kind + ", got " + DescribeJson(j));
        ReadFloats(j, v, static_cast<int>(j.size()), static_cast<int>(j.size()), Kind);
        a.Min = {v[0], v[1]};
        // [0.5, 1] sets Min and Max both to (0.5, 1), and Write gives equal corners back as two
        // numbers, so the short form survives a round trip.
        a.Max = j.size() == 4 ? Vector2(v[2], v[3]) : a.Min;
    }
    static Json Write(const Anchors& a) {
        if (a.Min == a.Max) return Json::array({a.Min.x, a.Min.y});
        return Json::array({a.Min.x, a.Min.y, a.Max.x, a.Max.y});
    }
};

void RectTransform::Describe(TypeInfo<RectTransform>& t) {
    t.Field("Anchor", &RectTransform::Anchor)
        .Field("Pivot", &RectTransform::Pivot)
        .Field("Position", &RectTransform::Position)
        .Field("Size", &RectTransform::Size);
}

REGISTER_COMPONENT(RectTransform);
