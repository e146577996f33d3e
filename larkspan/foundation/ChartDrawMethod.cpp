/*
 * Gives the chart draw interface its default bodies. Every drawing and setting call does nothing,
 * each conversion answers 0 and the read-out point is null, so a kind that overrides none of them
 * draws nothing.
 */
#include "larkspan/foundation/ChartDrawMethod.h"

namespace larkspan {

ChartDrawMethod::~ChartDrawMethod() = default;

void ChartDrawMethod::SetParamContext(const ParamContext&) {}
void ChartDrawMethod::SetMousePosition(int32_t, int32_t) {}
void ChartDrawMethod::RecalcBase(ChartPicture&, ValuePool&, ChartPicture*) {}
void ChartDrawMethod::DrawFrame(ChartPicture&, ValuePool&, ChartPicture*) {}
void ChartDrawMethod::DrawValue(ChartPicture&, ValuePool&, ChartPicture*) {}
void ChartDrawMethod::DrawUserLine(ChartPicture&, ChartPicture&, ValuePool&, const TempLine*, const TempLines&,
                                   ChartPicture*)
{
}
int32_t ChartDrawMethod::GetNedanFromY(ChartPicture&, int32_t) { return 0; }
int32_t ChartDrawMethod::GetJikanFromX(ChartPicture&, int32_t) { return 0; }
int32_t ChartDrawMethod::GetXFromJikan(int32_t) { return 0; }
int32_t ChartDrawMethod::GetYFromNedan(int32_t) { return 0; }
int32_t ChartDrawMethod::GetYFromDeki(int32_t) { return 0; }
// Callers must allow null here, since a kind that keeps this body never has a point.
std::shared_ptr<Value> ChartDrawMethod::GetLineValue() { return nullptr; }

} // namespace larkspan
