#pragma once

#include "larkspan/charts/indicators/TechnicalChartPool.h"

namespace larkspan {

// The Ichimoku lines: conversion, base and span-2 midpoints over their look-backs, the lagging close
// shifted back and the leading spans shifted forward in bar steps.
class CandleIchimokuPool : public TechnicalChartPool {
public:
    CandleIchimokuPool() : TechnicalChartPool(false) {}

    // TENKANTERM, KIJUNTERM, SENKOTERM, CHIKOINTERVAL and SENKOINTERVAL.
    void SetParamContext(const ParamContext& Context) override;
    int32_t TenkanTerm() const { return tenkanTerm_; }
    int32_t KijunTerm() const { return kijunTerm_; }
    int32_t SenkoTerm() const { return senkoTerm_; }

protected:
    std::shared_ptr<TechnicalChart> NewPoint(int32_t index, int32_t time) override;
    std::pair<int32_t, int32_t> CalcPoint(TechnicalChart& point, const Candle& bar) override;

private:
    int32_t tenkanTerm_ = 0;
    int32_t kijunTerm_ = 0;
    int32_t senkoTerm_ = 0;
    int32_t chikoInterval_ = 0;
    int32_t senkoInterval_ = 0;
};

} // namespace larkspan
