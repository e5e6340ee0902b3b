// The three demo documents that the full edition's Help menu loads, line by line.
#include "full/core/DemoDocuments.h"

namespace {

// The order here is the order DemoDocuments returns and the order in which the menu shows them.
// The functions below depend on it by index. Each entry gives a caption, a menu caption whose "&"
// marks the letter Qt uses as the menu accelerator, and the document's lines as UTF-8 literals. An
// empty string is a blank line. Each document ends with a line saying that pressing the calculate
// button, F5 or F9 gives the result.
const std::vector<TDemoDocument> kDemos = {
    {"简单计算",
     "简单计算(&A)",
     {
         "1+2*3-6+2^3+9/3",
         "",
         "'请点击[计算]或者按[F5]或者按[F9]计算结果.",
     }},
    {"复杂运算",
     "复杂运算(&B)",
     {
         "'运算符计算",
         "1+2          '加法运算",
         "+3-4         '减法运算",
         "+5*6         '乘法运算",
         "+8/2         '除法运算",
         "+2^3         '乘方或开方运算,如2^3即乘方为8;如8^(1/3)即开方为2",
         "+(3 mod 2)   '求余运算",
         "",
         "'函数计算",
         "+20%         '百分号",
         "+sin(1)      '正弦",
         "+cos(1)      '余弦",
         "+tan(1)      '正切",
         "+cot(1)      '余切",
         "+sec(1)      '正割",
         "+csc(1)      '余割",
         "+arcsin(1)   '反正弦",
         "+arccos(1)   '反余弦",
         "+arctan(1)   '反正切",
         "+arccot(1)   '反余切",
         "+arcsec(1)   '反正割",
         "+arccsc(1)   '反余割",
         "+ln(1)       '以e为底的对数，其中e等于2.71828182845904523",
         "+log2(1)     '以2为底的对数",
         "+log10(1)    '以10为底的对数",
         "+logn(2,3)   '以参数1为底，参数2的对数，如Logn(2,3)即是以2为底，3的对数",
         "+exp(1)      '自然对数底数的幂。如Exp(1)，即结果为2.71828182845905",
         "+sqr(3)      '平方，如Sqr(3)，即结果为9",
         "+sqrt(9)     '开方，如Sqrt(9)，即结果为3",
         "+trunc(5.33) '取整数，完全舍去小数，即使为0.99的小数，依然舍去",
         "+power(2,3)  '指定某数的指定乘方运算，如Power(2,3)，即结果为8，为2的3次方",
         "+power(2,1/3)'指定某数的指定开方运算，如Power(8,1/3)，即结果为2，为8的开3次方",
         "+min(2,3)    '从两个数中取出最小的一个数，如Min(2,3)，即结果为2",
         "+max(2,3)    '从两个数中取出最大的一个数，如Max(2,3)，即结果为3",
         "+abs(-2)     '取出该数的绝对值，如Abs(-2)，即结果为2",
         "+int(1.23)   '取出数值的整数部分，如Int(1.23)，即结果为1",
         "+ceil(2.2)   '取出大于指定数的最小整数，如ceil(2.2)，即结果为3",
         "+floor(2.2)  '取出小于指定数的最大整数，如floor(2.2)，即结果为2",
         "",
         "'常量",
         "+PI          '圆周率，其值为3.14159265358979324",
         "+LE          '自然对数的底数，其值为2.71828182845904523",
         "",
         "'请点击[计算]或者按[F5]或者按[F9]计算结果.",
     }},
    {"计算机配件",
     "计算机配件(&C)",
     {
         "1390     'CPU ",
         "+1090    '主板",
         "+1180    '显卡",
         "+615     '硬盘",
         "+510     '内存",
         "+1080    '显示器",
         "+133     '光驱",
         "+260     '机箱",
         "+30      '键盘",
         "+30      '鼠标",
         "",
         "'请点击[计算]或者按[F5]或者按[F9]计算结果.",
     }},
};

}  // namespace

// Returns the static table itself, which lasts for the program's lifetime, so the reference never
// dangles.
const std::vector<TDemoDocument>& DemoDocuments() { return kDemos; }

// The index is tied to the table's order. Reordering kDemos changes what these three functions
// return.
const TDemoDocument& DemoSimpleCalculation() { return kDemos[0]; }
const TDemoDocument& DemoComplexCalculation() { return kDemos[1]; }
const TDemoDocument& DemoComputerParts() { return kDemos[2]; }
