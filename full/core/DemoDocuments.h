// The three demo documents that the full edition's Help menu loads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TDemoDocument {
    std::string_view Caption;      // "简单计算"
    std::string_view MenuCaption;  // "简单计算(&A)"
    std::vector<std::string> Lines;
};

// In menu order: 简单计算, 复杂运算, 计算机配件.
const std::vector<TDemoDocument>& DemoDocuments();
const TDemoDocument& DemoSimpleCalculation();
const TDemoDocument& DemoComplexCalculation();
const TDemoDocument& DemoComputerParts();
