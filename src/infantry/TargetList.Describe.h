#pragma once
// Scene data and state dumps read and write a target list as the list of objects it holds.
#include "infantry/TargetList.h"
#include "platform/Describe.h"

template <> struct FieldCodec<TargetList> {
    using Entries = FieldCodec<TargetList::List>;
    static constexpr const char* Kind = Entries::Kind;
    static void Read(const Json& j, TargetList& v, LoadContext& ctx) { Entries::Read(j, v.Entries(), ctx); }
    static void Forget(TargetList& v, LoadContext& ctx) { Entries::Forget(v.Entries(), ctx); }
    static Json Write(const TargetList& v) { return Entries::Write(v.Entries()); }
    template <typename Fn> static void VisitHandles(TargetList& v, Fn&& fn) { Entries::VisitHandles(v.Entries(), fn); }
};
