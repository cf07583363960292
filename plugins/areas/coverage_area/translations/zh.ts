<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>InputDestination</name>
    <message>
        <source>Input Destination</source>
        <translation>输入目标点</translation>
    </message>
    <message>
        <source>Please input the goal：</source>
        <translation>请输入目标点：</translation>
    </message>
    <message>
        <source>X：</source>
        <translation>X：</translation>
    </message>
    <message>
        <source>Y：</source>
        <translation>Y：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Area: %1</source>
        <translation>区域：%1</translation>
    </message>
    <message>
        <source>Width should be at least 0.02 m</source>
        <translation>宽度至少应为 0.02 米</translation>
    </message>
    <message>
        <source>Coverage Area</source>
        <translation>覆盖区域</translation>
    </message>
    <message>
        <source>Failed to add Coverage Area:%1</source>
        <translation>添加覆盖区域失败：%1</translation>
    </message>
    <message>
        <source>Failed to update Coverage Area:%1</source>
        <translation>更新覆盖区域失败：%1</translation>
    </message>
    <message>
        <source>Draw</source>
        <translation>绘制</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Transform</source>
        <translation>变换</translation>
    </message>
    <message>
        <source>Translate, Rotate, Scale</source>
        <translation>平移、旋转、缩放</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>擦除</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Sweep</source>
        <translation>清扫</translation>
    </message>
    <message>
        <source>rectangle is empty, can not add maintenance area</source>
        <translation>矩形为空，无法添加维护区域</translation>
    </message>
    <message>
        <source>Extra Scheduling Points</source>
        <translation>额外调度点</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The robot refused the change.</source>
        <translation>机器人拒绝了该更改。</translation>
    </message>
    <message>
        <source>Step: %1</source>
        <translation>步骤：%1</translation>
    </message>
    <message>
        <source>add a maintenance area</source>
        <translation>添加维护区域</translation>
    </message>
    <message>
        <source>move maintenance area %1</source>
        <translation>移动维护区域 %1</translation>
    </message>
</context>
<context>
    <name>addCoverageAreaDlg</name>
    <message>
        <source>Add Coverage  Area</source>
        <translation>添加覆盖区域</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>起点：</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>终点：</translation>
    </message>
    <message>
        <source>Length：</source>
        <translation>长度：</translation>
    </message>
    <message>
        <source>Width：</source>
        <translation>宽度：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source> m</source>
        <translation> m</translation>
    </message>
</context>
</TS>
